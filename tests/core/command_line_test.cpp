/*
 * Follows a launch from its command line to a held data folder: arguments are parsed for the game
 * or for the harness, the folders are resolved, and the data folder is taken for one run. The
 * failures tested come back as text: the parser fills an error string that is empty on success,
 * while resolving and taking return a variant holding either the result or a message. The folder
 * test is one sequence on a single temporary root, so its steps rely on their order; the log made
 * by the first take is later replaced by a link.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/launch/options.hpp"
#include "game/launch.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quorbel::qarn::app;

ParsedOptions parse(std::vector<std::string> args, bool harness = false) { return parseOptions(args, harness); }

TEST(LaunchOptions, TheCommandLineOfTheGameAndTheHarness) {
    // A flag's value may be the next argument or follow an equals sign; both forms are mixed here.
    const auto good =
        parse({"--data-dir", "d", "--services-dir=s", "--content-dir", "c", "--size", "720x1280", "--dev"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(*good.options.dataDir, "d");
    EXPECT_EQ(*good.options.servicesDir, "s");
    EXPECT_EQ(*good.options.contentDir, "c");
    EXPECT_EQ(good.options.width, 720);
    EXPECT_EQ(good.options.height, 1280);
    EXPECT_TRUE(good.options.dev);

    // A bare word is taken as the script in harness mode, while the same "play.drive" is refused
    // for the game in the table below.
    const auto drive = parse({"--seed", "42", "play.drive"}, true);
    ASSERT_EQ(drive.error, "");
    EXPECT_EQ(drive.options.seed, 42u);
    EXPECT_EQ(*drive.options.script, "play.drive");

    // Each row gives the arguments, the mode and the text its message must contain. The two large
    // sizes are well formed yet refused, and with two scripts the second, 'b', is the one blamed.
    const struct {
        std::vector<std::string> args;
        bool harness;
        const char* mentions;
    } bad[] = {
        {{"--size", "540"}, false, "--size"},
        {{"--size", "0x960"}, false, "--size"},
        {{"--size", "16384x16384"}, false, "--size"},
        {{"--size", "8192x8192"}, false, "--size"},
        {{"--data-dir"}, false, "--data-dir"},
        {{"--fullscreen"}, false, "--fullscreen"},
        {{"play.drive"}, false, "play.drive"},
        {{"--seed", "many"}, true, "--seed"},
        {{"a", "b"}, true, "'b'"},
        {{"--dev=1"}, false, "--dev"},
    };
    for (const auto& c : bad) {
        const auto r = parse(c.args, c.harness);
        EXPECT_THAT(r.error, testing::HasSubstr(c.mentions)) << c.args.front();
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(LaunchFolders, ContentBesideTheProgramAndTheDataFolderHeldForOneRun) {
    test::TempFolder root;
    std::filesystem::create_directories(root / "content/templates");
    std::filesystem::create_directories(root / "build");
    Options options;
    options.dataDir = root / "data";
    // The program path is only a name here, as no such file is made: for build/qarn the content is
    // found in the folder above build.
    const auto found = resolveFolders(options, root / "build/qarn");
    ASSERT_TRUE(std::holds_alternative<Folders>(found));
    const auto& folders = std::get<Folders>(found);
    EXPECT_EQ(folders.content, root / "content");
    EXPECT_EQ(folders.services, root / "data/services");
    EXPECT_FALSE(std::filesystem::exists(root / "data")) << "finding the folders changes nothing";

    // This folder exists but holds no templates, which is what the message must name.
    options.contentDir = root / "build";
    const auto notContent = resolveFolders(options, root / "build/qarn");
    ASSERT_TRUE(std::holds_alternative<std::string>(notContent));
    EXPECT_THAT(std::get<std::string>(notContent), testing::HasSubstr("templates"));

    auto first = DataFolder::take(folders);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<DataFolder>>(first));
    EXPECT_TRUE(std::filesystem::exists(root / "data/qarn.log"));
    // Another copy of the game is another process: it finds the folder locked until this run ends.
    const std::string probe = "flock --nonblock " + (root / "data/qarn.lock").string() + " true";
    EXPECT_NE(std::system(probe.c_str()), 0);
    // Assigning a string to the variant destroys the DataFolder it owned, and that releases the
    // lock; flock then succeeds and exits with 0.
    first = std::string("released");
    EXPECT_EQ(std::system(probe.c_str()), 0);

    std::ofstream(root / "plain") << "x";
    Folders onAFile = folders;
    onAFile.data = root / "plain";
    EXPECT_THAT(std::get<std::string>(DataFolder::take(onAFile)), testing::HasSubstr("not a folder"));
    // The stand-ins' folder named as a file is said so in one line, before anything is made.
    options.servicesDir = root / "plain";
    const auto servicesOnAFile = resolveFolders(options, root / "build/qarn");
    ASSERT_TRUE(std::holds_alternative<std::string>(servicesOnAFile));
    EXPECT_THAT(std::get<std::string>(servicesOnAFile), testing::HasSubstr("--services-dir"));
    options.servicesDir.reset();

    // A log planted as a link to a file elsewhere is not written through.
    std::filesystem::remove(root / "data/qarn.log");
    std::ofstream(root / "elsewhere") << "keep";
    std::filesystem::create_symlink(root / "elsewhere", root / "data/qarn.log");
    // The lock was released above, so the refusal comes from the log alone. Reading "keep" back
    // shows that the link's target was neither truncated nor appended to.
    const auto linked = DataFolder::take(folders);
    ASSERT_TRUE(std::holds_alternative<std::string>(linked));
    EXPECT_THAT(std::get<std::string>(linked), testing::HasSubstr("qarn.log"));
    std::ifstream in(root / "elsewhere");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

}  // namespace
