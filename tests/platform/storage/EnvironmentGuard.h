// Sets or clears environment variables for one test and puts them back afterwards.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Remembers the value each variable had before its first Set and restores it in the destructor.
class EnvironmentGuard
{
public:
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : fSaved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value)
    {
        // Only the first Set of a name saves, or a second one would record the test's own value.
        if (!fSaved.count(name)) {
            const char* old = std::getenv(name.c_str());
            // An unset variable is kept as nullopt, apart from one set to empty.
            fSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> fSaved;
};
