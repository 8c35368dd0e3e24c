// LabelStorage: a label that shows a stored value — coins, the level number, the selected
// car — between a prefix and a postfix, and follows it: it refreshes whenever the value is
// written through its own key (storageId without a sub-id). Does nothing until Initialize()
// (the screens' UI root, an Initializer or the bootstrap's list calls it once; later calls do
// nothing), then acts only on stored changes. The kinds:
//   LabelStorageInt     the stored int plus valueOffset, in `format` (NumberFormat.h)
//   LabelStorageFloat   the stored float, in `format`
//   LabelStorageString  the stored text
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/InitializableInterface.h"
#include "toolkit/NumberFormat.h"
#include "toolkit/StorageIds.h"

namespace engine {
class Label;
}

namespace toolkit {

class StorageInterface;

class LabelStorage : public engine::Component, public InitializableInterface {
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("storageId", storageId);
        r.Field("prefix", prefix);
        r.Field("postfix", postfix);
    }

    void Initialize() override;
    virtual void ValueChanged() = 0;
    // Shows prefix + text + postfix.
    void SetText(const std::string& text);

    StorageIds storageId = StorageIds::Coins;
    std::string prefix;
    std::string postfix;

protected:
    // Checks the kind's own fields once, at Initialize; false stops it there.
    virtual bool Prepare() { return true; }
    StorageInterface* Storage() const;

private:
    engine::Label* label = nullptr;
    bool initialized = false;
};

// Shared by the two number kinds: the authored pattern, checked once.
class LabelStorageNumber : public LabelStorage {
public:
    void Reflect(engine::Reflector& r) override {
        LabelStorage::Reflect(r);
        r.Field("format", format, {.tooltip = "\"\" plain, \"0\", \"000\", \"#,##0\", \"0.00\", \"0.##\""});
    }
    std::string format;

protected:
    bool Prepare() override;
    NumberFormat numberFormat;
};

class LabelStorageInt final : public LabelStorageNumber {
public:
    DOWNRUSH_TYPE(LabelStorageInt)
    void Reflect(engine::Reflector& r) override {
        LabelStorageNumber::Reflect(r);
        r.Field("valueOffset", valueOffset, {.tooltip = "added to the stored number before it is shown"});
        r.Field("defaultValue", defaultValue, {.tooltip = "the number while nothing is stored (1 for the level)"});
    }
    void ValueChanged() override;
    int32_t valueOffset = 0;
    int32_t defaultValue = 0;
};

class LabelStorageFloat final : public LabelStorageNumber {
public:
    DOWNRUSH_TYPE(LabelStorageFloat)
    void ValueChanged() override;
};

class LabelStorageString final : public LabelStorage {
public:
    DOWNRUSH_TYPE(LabelStorageString)
    void ValueChanged() override;
};

}  // namespace toolkit
