// The order of the player's own pictures in the Background menu: by label, case-insensitive,
// by the collation of the player's locale.
#pragma once

#include <locale>
#include <string>

class LabelOrder
{
public:
    explicit LabelOrder(const std::locale& locale);
    // The locale the environment names (LC_ALL, LC_COLLATE, LANG), or the classic one when it
    // names none that is installed.
    static LabelOrder OfUser();

    // A key for the label (UTF-8): keys compare as the labels sort. Labels that differ only
    // in case keep an order of their own, so the sort is the same at every reading of the
    // folder. Made once per label, so a long folder sorts without collating at every step.
    std::wstring Key(const std::string& label) const;
    // Whether label a goes before b.
    bool operator()(const std::string& a, const std::string& b) const { return Key(a) < Key(b); }

private:
    std::locale fLocale;
};
