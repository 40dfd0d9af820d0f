#pragma once
// The story screen ("CG"), shown once before the first level: the story ("key_storyInfor") is typed one character
// every charSpeed seconds over a looping typing sound; a press while it types shows it whole, the next press (or
// the start button) goes on: a new player to the tutorial's level while the tutorial is due, else to the first
// level; a returning one to the lobby. Its class-wide flag lives here with it, below the level that reads it. The
// scene's builder (meta/CgScene) loads the widget tree and binds it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"
#include "platform/text/TypeWriter.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class CgContorl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/CG.json";
    static constexpr const char* kStoryKey = "key_storyInfor";

    // The story intro has just been shown: the first level reports the new player's "event4" and clears it.
    static bool isEventCG;
    static void ResetForTests();

    engine::UiTree ui;
    engine::Handle<engine::Text> t_story;
    engine::Handle<engine::GameObject> b_start, b_skip;
    float charSpeed = 0.2f;
    std::string strs;  // the whole story, localised
    bool skip = false;
    engine::Handle<engine::AudioSource> typingSound;

    // Binds the story text, the start button and the press-anywhere background.
    void Bind(engine::UiTree tree);
    void Start() override;
    void OnDestroy() override;

    // A press anywhere or on the start button.
    void click();
    // Characters (code points) of the story shown so far.
    int shownChars() const { return typed_.shown(); }
    bool typingDone() const { return typed_.done(); }

private:
    engine::Coroutine typeStory();
    void showUpTo(int chars);
    void finishTyping();
    void stopTypingSound();
    TypeWriter typed_;
    bool left_ = false;
};
