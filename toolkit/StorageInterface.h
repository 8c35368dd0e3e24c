// StorageInterface: the player's persistent values as gameplay sees them
// (Modules::Storage()). Values are typed on the caller's side (see SerializationWrapper for
// the types) and addressed by a StorageIds member, optionally with an integer or text sub-id
// appended to its key string: (Car01, 7) is the key "Car017", (Settings_, "MusicEnabled") is
// "Settings.MusicEnabled". Every operation composes that key and hands it to the raw-key
// operations of the implementation (Storage).
//
// A read of a missing value gives the caller's default. A stored text that does not parse as
// the caller's type also gives the default, with an error line naming the key.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handler.h"
#include "toolkit/Module.h"
#include "toolkit/SerializationWrapper.h"
#include "toolkit/StorageIds.h"

namespace toolkit {

// The stored type of a caller's value: text of any string-like kind is stored as std::string.
template <class T>
using StoredType = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;

class StorageInterface : public Module {
public:
    template <class T>
        requires StorableValue<StoredType<T>>
    void SetValue(StorageIds id, const T& value) {
        SetValueOfKey(ComposeKey(id), StoredType<T>(value));
    }
    template <class T>
        requires StorableValue<StoredType<T>>
    void SetValue(StorageIds id, int subId, const T& value) {
        SetValueOfKey(ComposeKey(id, subId), StoredType<T>(value));
    }
    template <class T>
        requires StorableValue<StoredType<T>>
    void SetValue(StorageIds id, std::string_view subId, const T& value) {
        SetValueOfKey(ComposeKey(id, subId), StoredType<T>(value));
    }

    template <class T>
        requires StorableValue<StoredType<T>>
    StoredType<T> GetValue(StorageIds id, const T& defaultValue) const {
        return GetValueOfKey(ComposeKey(id), StoredType<T>(defaultValue));
    }
    template <class T>
        requires StorableValue<StoredType<T>>
    StoredType<T> GetValue(StorageIds id, int subId, const T& defaultValue) const {
        return GetValueOfKey(ComposeKey(id, subId), StoredType<T>(defaultValue));
    }
    template <class T>
        requires StorableValue<StoredType<T>>
    StoredType<T> GetValue(StorageIds id, std::string_view subId, const T& defaultValue) const {
        return GetValueOfKey(ComposeKey(id, subId), StoredType<T>(defaultValue));
    }

    void DeleteValue(StorageIds id) { RemoveKey(ComposeKey(id)); }
    void DeleteValue(StorageIds id, int subId) { RemoveKey(ComposeKey(id, subId)); }
    void DeleteValue(StorageIds id, std::string_view subId) { RemoveKey(ComposeKey(id, subId)); }

    // Adds the handler, then calls every handler of the key at once (the new one included).
    void AddOnValueChangedAction(StorageIds storageValueId, const engine::Handler& onStorageValueChanged) {
        AddKeyAction(ComposeKey(storageValueId), onStorageValueChanged);
    }
    void AddOnValueChangedAction(StorageIds storageValueId, int subId, const engine::Handler& onStorageValueChanged) {
        AddKeyAction(ComposeKey(storageValueId, subId), onStorageValueChanged);
    }
    void AddOnValueChangedAction(StorageIds storageValueId, std::string_view subId,
                                 const engine::Handler& onStorageValueChanged) {
        AddKeyAction(ComposeKey(storageValueId, subId), onStorageValueChanged);
    }
    void RemoveOnValueChangedAction(StorageIds storageValueId, const engine::Handler& onStorageValueChanged) {
        RemoveKeyAction(ComposeKey(storageValueId), onStorageValueChanged);
    }
    void RemoveOnValueChangedAction(StorageIds storageValueId, int subId,
                                    const engine::Handler& onStorageValueChanged) {
        RemoveKeyAction(ComposeKey(storageValueId, subId), onStorageValueChanged);
    }
    void RemoveOnValueChangedAction(StorageIds storageValueId, std::string_view subId,
                                    const engine::Handler& onStorageValueChanged) {
        RemoveKeyAction(ComposeKey(storageValueId, subId), onStorageValueChanged);
    }

    // Deletes every bucket and its file; values kept in memory only and handlers stay.
    virtual void DeleteStorage() = 0;

    // Changes made from BeginChanges to the matching EndChanges reach the disk together at the
    // end, each bucket in one atomic write (reads and handlers see them at once, as always).
    // Pairs nest; StorageBatch makes one pair of a scope.
    virtual void BeginChanges() = 0;
    virtual void EndChanges() = 0;

    static std::string ComposeKey(StorageIds id);
    static std::string ComposeKey(StorageIds id, int subId);
    static std::string ComposeKey(StorageIds id, std::string_view subId);

protected:
    // The raw-key operations every typed one ends in.
    virtual void SetStoredText(std::string_view key, std::string text) = 0;
    // The stored text of `key`, or null when there is none. Valid until the next change.
    virtual const std::string* FindStoredText(std::string_view key) const = 0;
    virtual void RemoveKey(std::string_view key) = 0;
    virtual void AddKeyAction(std::string_view key, const engine::Handler& action) = 0;
    virtual void RemoveKeyAction(std::string_view key, const engine::Handler& action) = 0;

    template <StorableValue T>
    void SetValueOfKey(std::string_view key, const T& value) {
        if constexpr (std::is_same_v<T, float>) {
            if (!IsStorableFloat(key, value)) return;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (!IsStorableText(key, value)) return;
        }
        SetStoredText(key, SerializationWrapper::Serialize(value));
    }

    template <StorableValue T>
    T GetValueOfKey(std::string_view key, T defaultValue) const {
        const std::string* text = FindStoredText(key);
        if (!text) return defaultValue;
        if (std::optional<T> value = SerializationWrapper::Deserialize<T>(*text)) return std::move(*value);
        ReportUnreadable(key, *text, TypeLabel<T>());
        return defaultValue;
    }

private:
    template <class T>
    static std::string_view TypeLabel() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_same_v<T, int32_t>) return "int32";
        else if constexpr (std::is_same_v<T, int64_t>) return "int64";
        else if constexpr (std::is_same_v<T, float>) return "float";
        else if constexpr (std::is_same_v<T, std::string>) return "text";
        else if constexpr (std::is_same_v<T, DateTime>) return "date and time";
        else if constexpr (engine::NamedEnum<T>) return engine::EnumTraits<T>::TypeName;
        else return "enumeration";
    }

    static bool IsStorableFloat(std::string_view key, float value);
    static bool IsStorableText(std::string_view key, std::string_view value);
    static void ReportUnreadable(std::string_view key, std::string_view text, std::string_view type);
};

// The changes made while it lives are saved together when it ends (StorageInterface::BeginChanges).
class StorageBatch {
public:
    explicit StorageBatch(StorageInterface& storage) : storage(storage) { storage.BeginChanges(); }
    ~StorageBatch() { storage.EndChanges(); }
    StorageBatch(const StorageBatch&) = delete;
    StorageBatch& operator=(const StorageBatch&) = delete;

private:
    StorageInterface& storage;
};

}  // namespace toolkit
