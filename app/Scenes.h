#pragma once
// Every scene the executable knows, by name.
#include <string>

void RegisterScenes();
// The scene a run begins in (the start-up framework), and the one the framework then loads.
std::string FirstSceneName();
std::string StartSceneName();
void SetStartScene(const std::string& name);
// The framework's SDK switches for this run (default: no SDK, the publisher build).
void SetFrameworkSwitches(bool useSdk, bool googleVersion);
// "Game": where a level is played.
std::string GameSceneName();
// "A, B, C" for messages.
std::string KnownSceneNames();
// "Editor": the track editor; OpenInEditor names the file its first visit opens.
std::string EditorSceneName();
void OpenInEditor(const std::string& file);
