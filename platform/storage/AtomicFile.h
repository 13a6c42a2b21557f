// Replaces a file as a whole: the new bytes go to a temporary file beside it, which is
// flushed and renamed over the old one, so a failed save leaves the old file intact.
#pragma once

#include <DataIO.h>
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

// Write the new contents, then Commit. Destroying the writer without a successful
// Commit removes the temporary file and leaves the target as it was. Paths in the old
// settings folder are mapped (and the folder created) as BFile does; a target that is
// a symbolic link is replaced where the link points.
class AtomicFileWriter : public BDataIO
{
public:
    explicit AtomicFileWriter(const char* path);
    ~AtomicFileWriter() override;

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    status_t InitCheck() const { return fStatus; }
    // The file that is replaced: the given path, mapped and with links resolved as far as
    // that got.
    const std::string& Target() const { return fTarget; }
    ssize_t Write(const void* buffer, size_t size) override;
    // Asks Commit to move the old file, when it is a regular one, to the target's name with
    // the suffix (replacing an earlier such copy) just before the new one takes its place.
    void KeepOldAs(const char* suffix) { fKeepSuffix = suffix ? suffix : ""; }
    // After a successful Commit: whether the old file was kept.
    bool KeptOld() const { return fKept; }
    // Flush, rename over the target. After a failure the target is untouched.
    status_t Commit();

private:
    void Discard();

    std::string fTarget;
    std::string fKeepSuffix;
    bool fKept = false;
    std::string fTemp;
    int fFD = -1;
    status_t fStatus = B_NO_INIT;
};

// Test hook: the nth call (1 = the next one) of a step fails with the given errno.
// One fault per step is armed at a time; ClearFileFaults disarms them all.
enum class FileStep
{
    Create,
    Write,
    Sync,
    Rename
};
void InjectFileFault(FileStep step, int nth, int error);
void ClearFileFaults();

} // namespace BPrivate
