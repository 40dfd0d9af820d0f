/*
 * Keeps the upload tip flag, initially off, and answers save-text requests with a log line and
 * empty text.
 */
#include "data/GooglePlaySaveControl.h"

#include "engine/core/Log.h"

bool GooglePlaySaveControl::IsAutoSuccessTips = false;

std::string GooglePlaySaveControl::getLocalSaveValue() {
    engine::Log::Info("GooglePlaySaveControl: the cloud save text comes later");
    return {};
}

void GooglePlaySaveControl::ResetForTests() { IsAutoSuccessTips = false; }
