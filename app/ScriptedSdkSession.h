#pragma once
// `--scripted-sdk FILE` (debug and asan builds): the game runs with the scripted platform SDK behind an open phone
// gate, so purchases and the SDK's other answers can be tried on a desktop. The script file, one command a line
// ('#' starts a comment):
//
//     build store|publisher      the build the purchases answer for (default publisher)
//     purchase succeed|cancel    what a purchase does (default succeed)
//     delay SECONDS              how long a purchase takes to answer (0-60, default 1)
//     video finish|none          whether a shown video finishes (default finish)
//     answer METHOD [TEXT]       an SDK message sent once the game has started (FetchParams, cloud answers ...)
//     cloud FILE                 the cloud slot lives in FILE: read at start (none: an empty cloud), written on
//                                every upload, so a later run (a fresh data folder) can restore it
//
// A store purchase answers with a receipt signed by a key pair made for the run. Every SDK call is logged.
#include <string>
#include <vector>

struct ScriptedSdkScript {
    bool storeBuild = false;
    bool purchasesSucceed = true;
    double delay = 1.0;
    bool videosFinish = true;
    std::vector<std::pair<std::string, std::string>> answers;
    std::string cloudFile;

    // Reads the script; false with one line naming the file, line and fault.
    static bool Parse(const std::string& text, const std::string& file, ScriptedSdkScript& out, std::string& error);
};

namespace ScriptedSdkSession {

// Whether this build accepts --scripted-sdk.
bool Available();
// Reads the file and installs the scripted SDK; false with a one-line error.
bool Install(const std::string& file, std::string& error);

}  // namespace ScriptedSdkSession
