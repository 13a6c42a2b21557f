// A message catalogue's translations by context and text, read straight from its .po file, so
// that a test compares what the program shows with the catalogue and not with gettext.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <string>

// Parses the catalogue line by line into a map from context and text to translation, which Of then
// looks up. Read is the only place that fills the map: it gathers one entry at a time in local
// strings and stores it when the next entry, a blank line, a comment or the end of the file closes
// it.
class PoFile
{
public:
    static std::optional<PoFile> Read(const std::string& path)
    {
        std::ifstream in(path);
        if (!in)
            return std::nullopt;
        PoFile po;
        std::string line, context, id, translation, *field = nullptr;
        auto flush = [&] {
            // An empty id stores nothing. This drops the catalogue's header entry, and makes a
            // second flush in a row harmless.
            if (!id.empty())
                po.fTexts[context + '\004' + id] = translation;
            context.clear(), id.clear(), translation.clear(), field = nullptr;
        };
        while (std::getline(in, line)) {
            if (line.rfind("msgctxt ", 0) == 0) {
                flush();
                field = &context;
            } else if (line.rfind("msgid ", 0) == 0) {
                // A msgid right after its msgctxt belongs to the same entry; flushing here would
                // lose the context just read.
                if (field != &context)
                    flush();
                field = &id;
            } else if (line.rfind("msgstr ", 0) == 0) {
                field = &translation;
            } else if (line.empty() || line[0] == '#') {
                if (field == &translation)
                    flush();
                continue;
            }
            if (field != nullptr)
                *field += Unquote(line.substr(line.find('"')));
        }
        // The last entry may have no blank line after it.
        flush();
        return po;
    }

    std::string Of(const std::string& id, const std::string& context = "") const
    {
        auto found = fTexts.find(context + '\004' + id);
        return found != fTexts.end() ? found->second : "(no translation of " + id + ")";
    }

private:
    static std::string Unquote(const std::string& quoted)
    {
        std::string text;
        // The bounds skip the outer quotes: "a\n" in the file, five characters with them, gives an
        // a and a line break.
        for (size_t i = 1; i + 1 < quoted.size(); i++) {
            if (quoted[i] != '\\') {
                text += quoted[i];
                continue;
            }
            const char escaped = quoted[++i];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        return text;
    }

    std::map<std::string, std::string> fTexts;
};
