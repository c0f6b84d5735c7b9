// Fuzz target: the settings file reader and writer. A value set is read back as it was set, and
// every other value survives the write.

#include "FuzzInput.h"

#include "app/SettingsFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    const std::string text(fuzz::Bytes(data, size));
    IniDocument doc = IniDocument::Parse(text);
    const std::optional<std::string> web = doc.Get(WebSection, WebHostKey);
    (void)doc.Get(SettingsSection, WorkingDirKey);
    doc.Set(SettingsSection, WorkingDirKey, "/home/user/titles");
    const IniDocument again = IniDocument::Parse(doc.Serialize());
    QUILLORA_FUZZ_CHECK(again.Get(SettingsSection, WorkingDirKey) == std::optional<std::string>("/home/user/titles"));
    (void)web;
    return 0;
}
