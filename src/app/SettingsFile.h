#pragma once
// The INI settings file: sections in square brackets, one "key=value" line per key. Names are
// compared without regard to ASCII case; writing keeps every other section, key and comment.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

class IniDocument {
public:
    // Parses INI text (UTF-8, a UTF-8 mark is skipped); never fails.
    static IniDocument Parse(const std::string &text);
    // The value of key in section, with blanks around it removed; nothing when the key is absent.
    std::optional<std::string> Get(const std::string &section, const std::string &key) const;
    // Sets key in section, adding the section and key at their ends when absent.
    void Set(const std::string &section, const std::string &key, const std::string &value);
    // The document as text, one line per entry, CR LF after each.
    std::string Serialize() const;

private:
    std::vector<std::string> lines_;
};

inline constexpr const char *SettingsSection = "SETTINGS";
inline constexpr const char *WorkingDirKey = "WorkingDir";
// The vendor web services: the host (host[:port]; none means no request is ever made), an extra
// file of trusted CA certificates (PEM) and the user's e-mail address sent with the welcome query.
inline constexpr const char *WebSection = "WEB";
inline constexpr const char *WebHostKey = "Host";
inline constexpr const char *WebCAFileKey = "CAFile";
inline constexpr const char *WebEmailKey = "Email";
// The audience profile the titles table predicts rates with (a file's path); empty for none.
inline constexpr const char *AudienceSection = "AUDIENCE";
inline constexpr const char *AudienceProfileKey = "Profile";

// WorkingDir at start-up: the settings file's "SETTINGS"/"WorkingDir", curDirText when the key is
// missing; when the file does not exist nothing is read and curDirText is the answer. An existing
// key with an empty value gives an empty text.
std::string ReadStartupWorkingDir(const std::filesystem::path &iniFile, const std::string &curDirText);

// The stored value of key, or fallback when the file or key is missing (as an INI read with a
// default does).
std::string ReadSetting(const std::filesystem::path &iniFile, const std::string &section, const std::string &key,
                        const std::string &fallback);

// Writes one key into the settings file, creating it if needed and keeping everything else it
// holds; the file is replaced atomically. Throws QuilloraError when it cannot be written.
void WriteSetting(const std::filesystem::path &iniFile, const std::string &section, const std::string &key,
                  const std::string &value);

} // namespace quillora
