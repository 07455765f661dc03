// The preference store over the page's storage: what a save wrote is what the next start reads,
// a failed write loses nothing, and unreadable storage starts empty with an error.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/console.h"
#include "support/web_storage_double.h"
#include "web/browser_preference_store.h"

namespace web {
namespace {

// Checks the preference store against a page double that belongs to the fixture and outlives the
// stores built on it. Creating another store over the same page therefore acts as the next start,
// which sees what reached storage and not what the earlier store still held in memory. Console
// output is captured silently meanwhile, so the tests can count logged errors, and failures are
// switched on through the page double's fields.
class BrowserPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        auto& console = engine::Console::Instance();
        console.SetCapture(true);
        console.SetEcho(false);
        console.ClearCaptured();
    }
    // The console is one shared instance, so its capture and echo settings would carry over into
    // later tests if they were not put back here.
    void TearDown() override {
        auto& console = engine::Console::Instance();
        console.ClearCaptured();
        console.SetCapture(false);
        console.SetEcho(true);
    }
    std::unique_ptr<BrowserPreferenceStore> Start() {
        return std::make_unique<BrowserPreferenceStore>(page_);
    }
    int Errors() const {
        int errors = 0;
        for (const auto& entry : engine::Console::Instance().Captured())
            errors += entry.type == engine::LogType::Error;
        return errors;
    }
    PageStorageDouble page_;
};

TEST_F(BrowserPrefs, WhatASaveWroteIsWhatTheNextStartReads) {
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&)> change;
        std::function<void(const engine::PreferenceStore&)> check;
    };
    const Case cases[] = {
        {"ints and texts keep their types",
         [](auto& s) {
             s.SetInt("rate", 2);
             s.SetString("name", "zoë \"quoted\"\n");
         },
         [](const auto& s) {
             EXPECT_EQ(s.GetInt("rate"), 2);
             // Reading an int key as text yields the fallback, not "2", which shows that the type
             // was stored along with the value.
             EXPECT_EQ(s.GetString("rate", "none"), "none");
             EXPECT_EQ(s.GetString("name"), "zoë \"quoted\"\n");
         }},
        {"a deleted key stays deleted",
         [](auto& s) {
             s.SetInt("gone", 1);
             // Saving midway puts the key into storage first, so the later delete has to remove a
             // stored entry and not merely cancel a pending change.
             s.Save();
             s.DeleteKey("gone");
         },
         [](const auto& s) { EXPECT_FALSE(s.HasKey("gone")); }},
        {"delete all, then a new value",
         [](auto& s) {
             s.SetInt("old", 1);
             s.Save();
             s.DeleteAll();
             s.SetInt("new", 2);
         },
         [](const auto& s) {
             EXPECT_FALSE(s.HasKey("old"));
             EXPECT_EQ(s.GetInt("new"), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one page, so it is emptied to keep keys of an earlier case from being
        // read by the next.
        page_.stored = nlohmann::json::object();
        auto store = Start();
        c.change(*store);
        store->Save();
        c.check(*Start());
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BrowserPrefs, AChangeNotSavedIsNotStored) {
    auto store = Start();
    store->SetInt("first_open", 1);
    // This second store is built while the first still holds the unsaved change, so it can see
    // only what the page has.
    EXPECT_FALSE(Start()->HasKey("first_open"));
    store->Save();
    EXPECT_TRUE(Start()->HasKey("first_open"));
}

TEST_F(BrowserPrefs, ASaveWithNothingChangedWritesNothing) {
    auto store = Start();
    store->Save();
    store->SetInt("a", 1);
    store->Save();
    store->Save();
    // Of the three saves only the middle one follows a change, hence one write.
    EXPECT_EQ(page_.writes, 1);
}

TEST_F(BrowserPrefs, AFailedWriteKeepsTheChangesForTheNextSave) {
    auto store = Start();
    store->SetInt("done_ads", 1);
    // The order matters: the delete must drop done_ads but not rate, which is set after it, and
    // the retried save has to give that same result.
    store->DeleteAll();
    store->SetString("rate", "2");
    page_.failing = true;
    store->Save();
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(store->dirty());
    page_.failing = false;
    store->Save();
    EXPECT_FALSE(store->dirty());
    auto again = Start();
    EXPECT_FALSE(again->HasKey("done_ads"));
    EXPECT_EQ(again->GetString("rate"), "2");
}

TEST_F(BrowserPrefs, UnreadableStorageStartsEmptyWithAnError) {
    for (const char* text : {"not json", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(text);
        // Errors are counted per text, so the one logged for the previous text must go first.
        engine::Console::Instance().ClearCaptured();
        // The last two texts are valid JSON but not objects, so parsing alone would not reject
        // them.
        page_.loadText = text;
        auto store = Start();
        EXPECT_FALSE(store->HasKey("anything"));
        EXPECT_EQ(Errors(), 1);
    }
}

}  // namespace
}  // namespace web
