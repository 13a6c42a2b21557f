// Replacing a file as a whole: each step made to fail leaves the old file and no stray
// temporary behind; success replaces it, keeps its mode and writes through links.
#include "../../common/FileContents.h"
#include "EnvironmentGuard.h"
#include "TempFolder.h"

#include <AtomicFile.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using BPrivate::AtomicFileWriter;
using BPrivate::FileStep;

// The names are sorted because directory_iterator promises no order, and the tests compare whole
// lists. Hidden names are listed too, so a leftover temporary such as ".Quadrel.tmp-..." makes a
// comparison fail.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes the text in two pieces, then commits.
status_t Save(const std::string& path, const std::string& text)
{
    // On each early return the writer is destroyed without Commit, and that alone has to take the
    // temporary away.
    AtomicFileWriter writer(path.c_str());
    if (writer.InitCheck() != B_OK)
        return writer.InitCheck();
    // Two pieces let a fault hit the second write when part of the text is already written. A text
    // of 34 characters splits into 17 and 17; one of a single character into 0 and 1.
    size_t half = text.size() / 2;
    status_t status = writer.WriteExactly(text.data(), half);
    if (status == B_OK)
        status = writer.WriteExactly(text.data() + half, text.size() - half);
    if (status != B_OK)
        return status;
    return writer.Commit();
}

class AtomicFile : public ::testing::Test
{
protected:
    // Faults are armed through free functions, not through the fixture, so they could outlive a
    // test. TearDown also runs after a failed ASSERT has ended the body early.
    void TearDown() override { BPrivate::ClearFileFaults(); }
    TempFolder fFolder;
};

TEST_F(AtomicFile, ReplacesTheWholeFile)
{
    std::string path = fFolder / "Quadrel";
    ASSERT_EQ(Save(path, "a long first version of the file"), B_OK);
    // The second text is shorter on purpose: overwriting in place without truncation would leave
    // the tail of the first one behind.
    ASSERT_EQ(Save(path, "short"), B_OK);
    EXPECT_EQ(ReadFileText(path), "short");
    EXPECT_EQ(Names(fFolder.Path()), std::vector<std::string>{"Quadrel"});
}

TEST_F(AtomicFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary)
{
    struct Case
    {
        const char* label;
        FileStep step;
        // Counted from 1, starting when the fault is injected: the saves made before do not count,
        // or the fsync case could not fail with 1.
        int nth;
        int error;
        status_t expected;
    };
    // Each errno is paired with the status Save must return. EXDEV is expected as the general
    // B_ERROR, the others as a specific code.
    const Case cases[] = {
        {"create", FileStep::Create, 1, EACCES, B_PERMISSION_DENIED},
        {"first write", FileStep::Write, 1, ENOSPC, B_DEVICE_FULL},
        {"second write, part-way", FileStep::Write, 2, ENOSPC, B_DEVICE_FULL},
        {"write error", FileStep::Write, 2, EIO, B_IO_ERROR},
        {"fsync", FileStep::Sync, 1, EIO, B_IO_ERROR},
        {"rename", FileStep::Rename, 1, EXDEV, B_ERROR},
    };
    std::string path = fFolder / "Quadrel";
    ASSERT_EQ(Save(path, "the old settings"), B_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BPrivate::InjectFileFault(c.step, c.nth, c.error);
        EXPECT_EQ(Save(path, "the new settings, which are longer"), c.expected);
        EXPECT_EQ(ReadFileText(path), "the old settings");
        EXPECT_EQ(Names(fFolder.Path()), std::vector<std::string>{"Quadrel"});
        // Disarmed in every round, so a fault that did not fire cannot spill into the next case.
        BPrivate::ClearFileFaults();
    }
    // Once the faults are gone the same save works.
    EXPECT_EQ(Save(path, "the new settings"), B_OK);
    EXPECT_EQ(ReadFileText(path), "the new settings");
}

TEST_F(AtomicFile, AFaultFiresOnTheNthCallOnly)
{
    std::string path = fFolder / "f";
    BPrivate::InjectFileFault(FileStep::Sync, 2, EIO);
    // Each save syncs once: "one" uses up the first call, "two" meets the fault on the second, and
    // "three" passes although nothing cleared the fault.
    EXPECT_EQ(Save(path, "one"), B_OK);
    EXPECT_EQ(Save(path, "two"), B_IO_ERROR);
    EXPECT_EQ(Save(path, "three"), B_OK);
    EXPECT_EQ(ReadFileText(path), "three");
}

TEST_F(AtomicFile, AWriterThatIsNotCommittedChangesNothing)
{
    std::string path = fFolder / "f";
    ASSERT_EQ(Save(path, "kept"), B_OK);
    {
        AtomicFileWriter writer(path.c_str());
        ASSERT_EQ(writer.InitCheck(), B_OK);
        ASSERT_EQ(writer.WriteExactly("lost", 4), B_OK);
        // The two names are "f" and the temporary, which lies in the same folder as its target; a
        // rename cannot cross file systems.
        EXPECT_EQ(Names(fFolder.Path()).size(), 2u); // the temporary exists meanwhile
    }
    EXPECT_EQ(ReadFileText(path), "kept");
    EXPECT_EQ(Names(fFolder.Path()), std::vector<std::string>{"f"});
}

TEST_F(AtomicFile, MissingFoldersAndFoldersAsTargetsFail)
{
    // An ordinary missing parent folder is not created, unlike the mapped settings folder tested
    // below.
    EXPECT_EQ(Save(fFolder / "none/f", "x"), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(Save(fFolder.Path(), "x"), B_IS_A_DIRECTORY);
    EXPECT_EQ(AtomicFileWriter(nullptr).InitCheck(), B_BAD_VALUE);
}

TEST_F(AtomicFile, AnUnwritableFolderFailsCleanly)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    std::string path = fFolder / "f";
    ASSERT_EQ(Save(path, "old"), B_OK);
    // Mode 0500 still allows listing and reading but no new entries. The file itself stays
    // writable, so the refusal comes from the folder.
    ASSERT_EQ(chmod(fFolder.Path().c_str(), 0500), 0);
    // EXPECT rather than ASSERT, so that a failure still reaches the chmod that makes the folder
    // writable again.
    EXPECT_EQ(Save(path, "new"), B_PERMISSION_DENIED);
    chmod(fFolder.Path().c_str(), 0700);
    EXPECT_EQ(ReadFileText(path), "old");
}

TEST_F(AtomicFile, KeepsTheModeAndWritesWhereALinkPoints)
{
    std::string real = fFolder / "real";
    std::string link = fFolder / "link";
    ASSERT_EQ(Save(real, "old"), B_OK);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // The link's target is relative, so it must be resolved against the link's own folder, not the
    // working directory.
    ASSERT_EQ(symlink("real", link.c_str()), 0);
    ASSERT_EQ(Save(link, "new"), B_OK);
    struct stat info;
    // lstat looks at the link itself; a rename onto the link's path would have left a regular file
    // there.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFileText(real), "new");
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFile, SettingsPathsAreMappedAndTheirFolderCreated)
{
    EnvironmentGuard env;
    // The "config" folder does not exist yet, so the save has to create it before it can write.
    env.Set("XDG_CONFIG_HOME", (fFolder / "config").c_str());
    ASSERT_EQ(Save("/boot/home/config/settings/Quadrel", "mapped"), B_OK);
    EXPECT_EQ(ReadFileText(fFolder / "config/Quadrel"), "mapped");
}

// The process id of a child that has ended: no process has it for now.
pid_t GonePid()
{
    // The child leaves through _exit, so it runs no exit handlers and does not flush output
    // buffers copied from the test process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    // Waiting also reaps the child. Until then it would be a zombie whose process id still counts
    // as existing.
    waitpid(child, &status, 0);
    return child;
}

// A save killed half-way leaves its temporary; the next save removes those whose process has
// gone and nothing else.
TEST_F(AtomicFile, ASaveRemovesTheTemporariesOfGoneProcessesOnly)
{
    const std::string gone = std::to_string(GonePid());
    const std::string ours = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    const std::vector<std::string> stay = {
        ".Quadrel.tmp-" + ours + "-7",   // a writer of this process
        ".Quadrel.tmp-" + parent + "-7", // a process that runs
        ".Quadrel.tmp-" + gone + "-",    // not a name of ours
        ".Quadrel.tmp-" + gone + "-7x",  // nor this
        ".Quadrel.tmp-x" + gone + "-7",  // nor this
        ".Other.tmp-" + gone + "-7",     // another file's
    };
    for (const std::string& name : stay)
        WriteFileText(fFolder / name, "kept");
    // The only entry that meets every condition for removal, and so the only one absent from the
    // expected list.
    WriteFileText(fFolder / (".Quadrel.tmp-" + gone + "-3"), "left by a kill");
    std::filesystem::create_directory(fFolder / (".Quadrel.tmp-" + gone + "-4"));

    ASSERT_EQ(Save(fFolder / "Quadrel", "new"), B_OK);
    std::vector<std::string> expected = stay;
    expected.push_back(".Quadrel.tmp-" + gone + "-4"); // a folder is never ours
    expected.push_back("Quadrel");
    // Names returns a sorted list, so the eight expected names need the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(fFolder.Path()), expected);
}

} // namespace
