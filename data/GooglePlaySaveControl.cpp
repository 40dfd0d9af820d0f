#include "data/GooglePlaySaveControl.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("GooglePlaySaveControl", &GooglePlaySaveControl::ResetForTests);

bool GooglePlaySaveControl::IsAutoSuccessTips = false;

std::string GooglePlaySaveControl::getLocalSaveValue() {
    engine::Log::Info("GooglePlaySaveControl: the cloud save text comes later");
    return {};
}

void GooglePlaySaveControl::ResetForTests() { IsAutoSuccessTips = false; }
