#pragma once
#include <windows.h>

#include "Graphics/PNGDecoder/PNGDecoder.h"
#include "Graphics/TCustomSkin/TCustomSkin/ECSBase.h"
#include "Graphics/TCustomSkin/TCustomSkin/TSkinItem.h"
#include "Graphics/TCustomSkin/TGFUProcessor.h"
#include "vcl/MessageBox.h"
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace CustomSkin {

// "method: <operation> ;line: <line> ;file: <source of the cache>".
std::string Place(const char* operation, int line);

}

// The pictures of a skin file decoded once into bitmaps, kept as items of type T (TSkinItem
// or a module's item derived from it) in file order; found by id, following aliases, or by
// position.
template <class T>
class TCustomSkin : public TGFUFileProcessor {
    static_assert(std::is_base_of<TSkinItem, T>::value, "skin items derive from TSkinItem");

public:
    TCustomSkin() : TGFUFileProcessor("", "") {}
    ~TCustomSkin() override { Clear(); }

    // Rebuilds the cache from the current skin's file; with from < to only the items of
    // from <= id < to. A file that cannot be read leaves the cache empty.
    void CacheResources(HDC dc, unsigned from, unsigned to)
    {
        Clear();
        GfuSection::TGfuSections sections;
        ReadAllSections(sections);
        const bool range = from < to;
        for (GfuSection::TGfuSection& section : sections) {
            if (range && (section.header.id < from || section.header.id >= to)) {
                section.ReleaseData();
                continue;
            }
            std::unique_ptr<T> item(new T);
            item->GetArgs() = section.args;
            try {
                LoadItem(section, item.get(), dc);
            } catch (const EBMPExeption&) {
                throw ECSBadData(1, CustomSkin::Place("TCustomSkin::CacheResources: ", 100).c_str());
            }
            items_.push_back(std::move(item));
        }
    }

    // The item with the id, or the item its first argument names while that is not -1.
    T* GetByID(int id)
    {
        T* item = Find(id);
        // A chain longer than the cache has items runs in a circle.
        for (unsigned steps = 0; item->GetArgs()[0] != -1; ++steps) {
            if (steps >= Count())
                ThrowBadIndex(id);
            item = Find(uint16_t(item->GetArgs()[0]));
        }
        return item;
    }

    T* operator[](unsigned position)
    {
        if (position >= Count())
            throw ECSBadIndex(int(position), CustomSkin::Place("TCustomSkin::operator []", 170).c_str());
        return items_[position].get();
    }

    unsigned Count() const { return unsigned(items_.size()); }

    void Clear() { items_.clear(); }

    // Fills the item's type, id and bitmap from the section and releases the section's data.
    void LoadItem(GfuSection::TGfuSection& section, T* item, HDC dc)
    {
        item->SetType(section.header.type);
        item->SetID(section.header.id);
        if (section.header.dataLength == 0)
            return;
        if (section.header.type == 1) {
            item->SetBitmap(std::unique_ptr<TBitmapTbl>(new TBitmapTbl));
            item->GetBitmap()->LoadFromMemory(section.data.data(), unsigned(section.data.size()), dc);
        } else if (section.header.type == 2) {
            if (!decoder_)
                decoder_.reset(new PNGDecoder);
            item->SetBitmap(std::unique_ptr<TBitmapTbl>(new TBitmapTbl));
            item->GetBitmap()->CreateBitmap(dc, 1, 1);
            decoder_->DecodeFromMemory(section.data.data(), unsigned(section.data.size()), item->GetBitmap());
            decoder_.reset();
        } else {
            ShowMessageBox(nullptr, "Unknown res", std::to_string(section.header.type).c_str(), MB_OK);
        }
        section.ReleaseData();
    }

    // Loads one item without filling the cache; an id the skin lacks gives an empty item.
    void LoadItemByID(uint16_t id, T* item, HDC dc)
    {
        item->TSkinItem::Clear();
        GfuSection::TGfuSection section;
        ReadSectionByID(id, section);
        item->GetArgs() = section.args;
        try {
            LoadItem(section, item, dc);
        } catch (const EBMPExeption&) {
            throw ECSBadData(1, CustomSkin::Place("TCustomSkin::CacheResources: ", 254).c_str());
        }
    }

private:
    T* Find(int id)
    {
        for (const auto& item : items_)
            if (id >= 0 && item->GetID() == id)
                return item.get();
        ThrowBadIndex(id);
    }

    [[noreturn]] static void ThrowBadIndex(int id)
    {
        throw ECSBadIndex(id, CustomSkin::Place("TCustomSkin::GetByID", 162).c_str());
    }

    std::vector<std::unique_ptr<T>> items_;
    std::unique_ptr<PNGDecoder> decoder_;
};
