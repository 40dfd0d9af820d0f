#pragma once
// The cloud save: the text of the save state, the upload after a won level, the restore, and the receiver of the
// platform's cloud answers (routed here by VeskPlatform's message receiver). A restore checks the whole cloud text
// before the save is touched and applies it in one commit; a bad text is refused with a tip and changes nothing.
// Off the phone the platform calls do nothing, so neither do the uploads.
#include <functional>
#include <string>

class GooglePlaySaveControl {
public:
    // The next confirmed upload shows a tip (set by the settings screen's upload and by a purchase).
    static bool IsAutoSuccessTips;
    // Above this level progress a won level offers its progress to the cloud.
    static constexpr int kAutoSaveProgress = 9;

    // Hooks of the screens above this layer, set while they exist: the pop-ups show a tip by its language key, the
    // settings screen closes its cloud panel (when it is open).
    static std::function<void(const std::string& key)> showTip;
    static std::function<void()> closeCloudPanel;

    // Subscribes the receivers below to the bridge's cloud answers (the start-up framework, once it exists).
    static void Start();

    // The cloud save text of the current state.
    static std::string getLocalSaveValue();
    // Restores a cloud text; true when it was applied. An empty text does nothing; a bad one is logged (naming the
    // member) and leaves the save as it was.
    static bool setCloudData(const std::string& data);
    // Asks the platform for the cloud copy, whose answer decides the automatic upload.
    static void autoCloudSave();
    // The automatic upload's decision on the cloud copy `data`: uploads unless the copy's level progress is at
    // least the local one. A copy that does not read is left alone.
    static void autoCloudSaveData(const std::string& data);
    // Uploads the current state without the loading indicator (the automatic and the free gift's upload).
    static void cloudSaveQuietly();

    // The platform's answers.
    static void OnSnapshotLoaded(const std::string& cloudData);
    static void OnSnapshotSaved();
    static void OnSnapshotAutoSaved(const std::string& progress);
    static void OnSnapshotLoadedErr();
    static void OnGoogleSignInCompleted();

    static void ResetForTests();
};
