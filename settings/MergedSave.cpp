// The merged save: the folder lock keeps copies of the game apart, prefsLock the threads.
#include "MergedSave.h"

#include "Preferences.h"

#include <File.h>
#include <FolderLock.h>

status_t SavePreferencesMerged(const char* path, const SettingsMerge& merge)
{
    if (!path)
        return B_ERROR;
    BAutolock hold(prefsLock);
    // Without the folder there is nothing another copy could have saved; the save then
    // reports why it failed.
    BPrivate::FolderLock others(path);
    BMessage stored;
    BFile file(path, B_READ_ONLY);
    if (file.InitCheck() != B_OK || stored.Unflatten(&file) != B_OK)
        stored.MakeEmpty();
    merge(stored, &gPreferences);
    return SavePreferences(path);
}
