/*
 * Writes component fields from text by name and reads them back as text, using a component that
 * exposes one field of each kind under test. Reflect supplies the names and references. One table
 * drives the whole test, and its rows run in order on the same object, so a row sees what earlier
 * rows wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Component.h"
#include "engine/object/FieldText.h"
#include "engine/object/FieldVisitor.h"
#include "support/EngineTest.h"

namespace {

using engine::FieldText;

class Fields final : public engine::Component {
    CC_COMPONENT(Fields)
public:
    // The strings given here are the names the table below uses for the fields.
    void Reflect(engine::FieldVisitor& v) override {
        v("flag", flag);
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("where", where);
        v("offset", offset);
        v("other", other);
    }
    bool flag = false;
    int count = 3;
    float speed = 0.5f;
    std::string label = "taxi";
    engine::Vec3 where;
    engine::Vec2 offset;
    engine::Ref<engine::GameObject> other;
};

class FieldTextTest : public support::EngineTest {};

TEST_F(FieldTextTest, ReadsAndWritesEachKindByNameAndSaysWhatItCannot) {
    NewScene();
    Fields& fields = *Current().CreateObject("Holder")->AddComponent<Fields>();
    // Needed for the "/Target" row: a reference is written as a scene path, and a path that finds
    // no object, such as "/Nowhere", is refused.
    Current().CreateObject("Target");
    struct Case {
        const char* field;
        const char* write;
        const char* readBack;  // null: the write is refused
    };
    // Empty text is a valid value for a reference and reads back empty. "4.5" is refused for an
    // int and not cut to 4, and a single number does not fill a Vec3.
    const Case cases[] = {
        {"flag", "true", "true"},     {"count", "42", "42"},         {"speed", "0.25", "0.25"},
        {"label", "a b", "a b"},      {"other", "/Target", "/Target"}, {"other", "", ""},
        {"count", "4.5", nullptr},    {"flag", "maybe", nullptr},    {"other", "/Nowhere", nullptr},
        {"where", "1", nullptr},      {"missing", "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.write);
        std::string error;
        const bool written = FieldText::Write(fields, c.field, c.write, error);
        EXPECT_EQ(written, c.readBack != nullptr) << error;
        // A refusal must give its reason, and there is no value to read back.
        if (!c.readBack) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        std::string read;
        ASSERT_TRUE(FieldText::Read(fields, c.field, read, error)) << error;
        EXPECT_EQ(read, c.readBack);
    }
    // The "42" row came before the "4.5" row, so 42 shows that the refusal did not touch the
    // field.
    EXPECT_EQ(fields.count, 42) << "a refused write leaves the field as it was";
}

}  // namespace
