#include "platform/system/key_file.h"

#include <cstdint>
#include <cstdlib>

// Whatever parses must write back as text that parses to the same keys and text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KeyFile keys;
    if (keys.parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))) != KeyFile::Status::Ok)
        return 0;
    const QByteArray text = keys.text();
    KeyFile again;
    if (again.parse(text) != KeyFile::Status::Ok || again.text() != text)
        std::abort();
    return 0;
}
