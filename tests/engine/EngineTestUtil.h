/*
 * Builds an engine before each test and destroys it afterwards, resetting shared static state
 * first so one test cannot affect the next. A test attaches Recorder components, advances the
 * engine frame by frame and compares the calls list with the order it expects. Recorders reach
 * that list through a plain pointer, so it has to outlive them.
 */
#pragma once
// A fresh engine per test with the input and scene systems, and a callback log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"

namespace enginetest {

constexpr engine::Ticks kFrame60 = engine::kTicksPerSecond / 60;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetForTests();
        engine::Input::ResetForTests();
        engine::SceneManager::ResetForTests();
        // A fixed seed gives each test the same random sequence.
        engine::Random::InitState(1);
        eng = std::make_unique<engine::Engine>();
        eng->AddSystem(std::make_unique<engine::InputSystem>());
        eng->AddSystem(std::make_unique<engine::SceneManager>());
    }
    void TearDown() override { eng.reset(); }
    std::vector<std::string> calls;  // outlives the engine, whose shutdown still logs
    std::unique_ptr<engine::Engine> eng;
};

// Records "name:Callback" entries into a shared log.
struct Recorder : engine::Component {
    // Borrowed, and used by put() without a null check.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void put(const char* what) { log->push_back(tag + ":" + what); }
    void Awake() override { put("Awake"); }
    void OnEnable() override { put("OnEnable"); }
    void Start() override { put("Start"); }
    void FixedUpdate() override { put("FixedUpdate"); }
    void Update() override { put("Update"); }
    void LateUpdate() override { put("LateUpdate"); }
    void OnDisable() override { put("OnDisable"); }
    void OnDestroy() override { put("OnDestroy"); }
};

}  // namespace enginetest
