#include "data/GooglePlaySaveControl.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("GooglePlaySaveControl", &GooglePlaySaveControl::ResetForTests);

bool GooglePlaySaveControl::IsAutoSuccessTips = false;

std::string GooglePlaySaveControl::getLocalSaveValue() {
    engine::Log::Info("GooglePlaySaveControl: no cloud save text; nothing is uploaded");
    return {};
}

void GooglePlaySaveControl::ResetForTests() { IsAutoSuccessTips = false; }
