/*
 * Writes small JSON templates into a temporary folder, has the engine's template library build
 * node trees from them, and checks the trees, the order of the hooks and the wording of the
 * errors. The Tag component copies its properties into plain fields and notes its hooks in a
 * shared journal, which is how a test sees what the loader passed on. The fixture clears that
 * journal, registers Tag and points the library at its own folder before a test body runs. A
 * template's file must be written before its first use, because later uses come from a cache.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/bind.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

// Global because the library creates the Tag components from JSON, so a test cannot hand them a
// log of its own.
std::vector<std::string> journal;

/// Records its hooks and the properties it was loaded with.
struct Tag : eng::Component {
    std::string text;
    std::string color;
    int size = 0;
    // Absent keys fall back to empty text or 0. The node must already have its name when this
    // runs, since the journal entry is built from it.
    void load(const eng::Props& p) override {
        text = p.get<std::string>("text", "");
        color = p.get<std::string>("color", "");
        size = p.get<int>("size", 0);
        journal.push_back(node().name() + ":load");
    }
    void onCreate() override { journal.push_back(node().name() + ":create"); }
    void onEnable() override { journal.push_back(node().name() + ":enable"); }
};

// Neither registered nor put on a node here, so binding to it has to fail.
struct Other : eng::Component {};

class Templates : public test::EngineTest {
protected:
    void SetUp() override {
        journal.clear();
        eng::ComponentRegistry::add<Tag>("Tag");
        eng::templates().setContentRoot(dir.path);
    }
    // A name may hold slashes: "ui/button" becomes templates/ui/button.json, hence the folders
    // made first. The stream is a temporary that closes at the end of its statement, so the text
    // is written out before the next call reads it. Writing a name again replaces the old text.
    void write(const std::string& name, const std::string& text) {
        const auto file = dir.path / "templates" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Another exception type passes through and fails the test. The text returned on success holds
    // none of the expected fragments, so a bad template that loads is noticed too.
    std::string errorOf(const std::string& name) {
        try {
            eng::templates().instantiate(name, root());
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "no error";
    }

    test::TempFolder dir;
};

TEST_F(Templates, BuildsDetachedLoadsEverythingThenRunsHooksInTreeOrder) {
    write("panel", R"({"name": "Panel", "position": [10, 20], "components": [{"type": "Tag", "text": "p"}],
        "children": [{"name": "A", "components": [{"type": "Tag"}]},
                     {"name": "B", "active": false, "components": [{"type": "Tag"}]}]})");
    auto& panel = eng::templates().instantiate("panel", root());
    // All three loads come before the first create, so a component's onCreate can count on its
    // whole tree being loaded. B is inactive: it is loaded but gets neither create nor enable.
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:load", "A:load", "B:load", "Panel:create", "Panel:enable",
                                                 "A:create", "A:enable"}));
    EXPECT_EQ(panel.position(), glm::vec2(10, 20));
    EXPECT_EQ(eng::bindChild<Tag>(panel, "").text, "p");
    EXPECT_FALSE(eng::bindNode(panel, "B").activeSelf());
}

TEST_F(Templates, IncludeWithOverridesAndStylesMergeUnderOwnProperties) {
    // "big" builds on "base": its size 40 replaces 10, while red is inherited. Label then sets
    // blue itself, which beats the inherited red.
    write("styles", R"({"base": {"color": "red", "size": 10}, "big": {"style": "base", "size": 40}})");
    write("ui/button", R"({"name": "Button", "components": [{"type": "Tag", "style": "base", "text": "?"}],
        "children": [{"name": "Label", "components": [{"type": "Tag", "style": "big", "color": "blue"}]},
                     {"name": "Icon", "components": [{"type": "Tag"}]}]})");
    // An override key is a node path, then "#" and a component, then a property: "#Tag.text"
    // reaches the included root, "Label#Tag" takes several properties at once, and "Icon.active"
    // sets the node itself. The second include gives no name, so it stays "Button" and can be
    // found by that path.
    write("screen", R"({"name": "Screen", "children": [
        {"include": "ui/button", "name": "Play", "position": [0, 5],
         "overrides": {"#Tag.text": "Play", "Label#Tag": {"text": "go"}, "Icon.active": false},
         "children": [{"name": "Extra"}]},
        {"include": "ui/button"}]})");
    auto& screen = eng::templates().instantiate("screen", root());
    auto& play = eng::bindNode(screen, "Play");
    EXPECT_EQ(play.position(), glm::vec2(0, 5));
    EXPECT_EQ(eng::bindChild<Tag>(play, "").text, "Play");
    EXPECT_EQ(eng::bindChild<Tag>(play, "").color, "red");
    const auto& label = eng::bindChild<Tag>(play, "Label");
    EXPECT_EQ(label.text, "go");
    EXPECT_EQ(label.color, "blue") << "own properties win over the style";
    EXPECT_EQ(label.size, 40) << "a style wins over its base";
    EXPECT_FALSE(eng::bindNode(play, "Icon").activeSelf());
    EXPECT_NE(play.find("Extra"), nullptr);
    EXPECT_EQ(eng::bindChild<Tag>(screen, "Button").text, "?") << "the second include is untouched by the first";
    EXPECT_TRUE(eng::bindNode(screen, "Button/Icon").activeSelf());
}

TEST_F(Templates, BadContentNamesFileAndKey) {
    // A good include target, so that "badoverride" below fails on its override key and not on the
    // include.
    write("ui/button", R"({"name": "Button", "children": [{"name": "Label"}]})");
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> mentions;
    } cases[] = {
        {"broken", "{\"name\": \"X\",\n \"children\": [}", {"templates/broken.json", "line 2"}},
        {"unknown", R"({"name": "X", "components": [{"type": "Nope"}]})", {"templates/unknown.json", "Nope"}},
        {"typo", R"({"name": "X", "chidlren": []})", {"templates/typo.json", "chidlren"}},
        {"badtype", R"({"children": [{"position": "left"}]})", {"templates/badtype.json", "children[0].position"}},
        {"noinclude",
         R"({"children": [{"include": "ui/none"}]})",
         {"templates/noinclude.json", "children[0].include", "ui/none"}},
        {"badoverride",
         R"({"include": "ui/button", "overrides": {"Lable#Tag.text": "x"}})",
         {"templates/badoverride.json", "overrides.Lable#Tag.text"}},
        {"nostyle",
         R"({"components": [{"type": "Tag", "style": "nope"}]})",
         {"templates/nostyle.json", "components[0].style", "nope"}},
        {"self", R"({"children": [{"include": "self"}]})", {"templates/self.json", "children[0].include"}},
    };
    for (const auto& c : cases) {
        write(c.name, c.text);
        const auto message = errorOf(c.name);
        for (const auto& m : c.mentions) EXPECT_THAT(message, testing::HasSubstr(m)) << c.name;
    }
    // A tree nested far beyond any scene's is refused, not walked until the stack runs out.
    std::string deep;
    // The brackets balance, so this is valid JSON 2000 levels deep and the refusal has to come
    // from the depth, not from a syntax error.
    for (int i = 0; i < 2000; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 2000; ++i) deep += "]}";
    write("deep", deep);
    EXPECT_THAT(errorOf("deep"),
                testing::AllOf(testing::HasSubstr("templates/deep.json"), testing::HasSubstr("nests nodes")));
    EXPECT_TRUE(root().children().empty()) << "nothing is attached when a template is bad";
}

TEST_F(Templates, BindingAMissingChildOrComponentNamesTheTemplateFileAndKey) {
    write("popups/Settings", R"({"name": "Settings", "children": [{"name": "Close"}]})");
    auto& popup = eng::templates().instantiate("popups/Settings", root());
    // The return type is spelled out so that the message is copied into a string. Deduced, it
    // would be a const char* into an exception that is gone once the handler ends.
    auto failure = [&](auto bind) -> std::string {
        try {
            bind();
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "no error";
    };
    const auto noChild = failure([&] { eng::bindNode(popup, "Content/Music"); });
    EXPECT_THAT(noChild, testing::HasSubstr("templates/popups/Settings.json"));
    EXPECT_THAT(noChild, testing::HasSubstr("Content/Music"));
    // "Close" does exist, so the path resolves and the error is about the component.
    const auto noComponent = failure([&] { eng::bindChild<Other>(popup, "Close"); });
    EXPECT_THAT(noComponent, testing::HasSubstr("templates/popups/Settings.json"));
    EXPECT_THAT(noComponent, testing::HasSubstr("Other"));
}

TEST_F(Templates, ParsedOnceAndCached) {
    write("cell", R"({"name": "Cell", "components": [{"type": "Tag", "text": "first"}]})");
    eng::templates().instantiate("cell", root());
    // Changes the file after its first use; reading it again would give "second".
    write("cell", R"({"name": "Cell", "components": [{"type": "Tag", "text": "second"}]})");
    auto& again = eng::templates().instantiate("cell", root());
    EXPECT_EQ(eng::bindChild<Tag>(again, "").text, "first");
    EXPECT_EQ(eng::templates().namesIn(""), (std::vector<std::string>{"cell"}));
}

}  // namespace
