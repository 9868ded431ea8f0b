/*
 * Decodes file with a fresh decoder and returns the png::EBase message; the image is handed back
 * only on success.
 */
#pragma once
#include "Graphics/PNGDecoder/PNGDecoder.h"
#include "support/SkinFiles.h"
#include <string>

namespace skintest {

// The decoder's error text, or "" when the bytes decode.
inline std::string DecodeError(const skinfiles::Bytes& file, png::TImage* image = nullptr)
{
    PNGDecoder decoder;
    png::TImage decoded;
    try {
        decoder.DecodeToImage(file.data(), unsigned(file.size()), decoded);
    } catch (const png::EBase& e) {
        return e.Message();
    }
    if (image)
        *image = std::move(decoded);
    return "";
}

}
