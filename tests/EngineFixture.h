#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh engine runtime for each test, with the log kept off the console.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Pellix::Engine::Log::SetQuiet(true); }
    ~EngineTest() override { Pellix::Engine::Log::SetQuiet(false); }

    Pellix::Engine::GameObject* Make(const char* name, Pellix::Engine::Transform* parent = nullptr) {
        return Pellix::Engine::GameObject::Create(name, parent);
    }
    // Frames of 1/60 s.
    void Step(int frames = 1) { rt.Step(frames); }

    std::unique_ptr<Pellix::Engine::Runtime> owned = std::make_unique<Pellix::Engine::Runtime>();
    Pellix::Engine::Runtime& rt = *owned;
};
