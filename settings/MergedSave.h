// The save at quit when other copies of the game may share the settings file: what the file
// holds at that moment is read and merged in before it is replaced.
#pragma once

#include <Message.h>
#include <SupportDefs.h>

#include <functional>

// Changes settings (gPreferences) with what the file holds now (an empty message when it
// holds nothing readable).
using SettingsMerge = std::function<void(const BMessage& stored, BMessage* settings)>;

// Read, merge, write in one step: other copies of the program wait meanwhile, so none of
// them reads the file between this read and this write. B_ERROR for a null path; otherwise
// as SavePreferences.
status_t SavePreferencesMerged(const char* path, const SettingsMerge& merge);
