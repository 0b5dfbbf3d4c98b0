// Check box and radio group: a setter raises the click only when the value changes,
// and the value is already stored when the handler runs; a user's click raises it.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <vector>

#include "surface/controls.h"
#include "surface/errors.h"

namespace surface {
namespace {

// Tests when a check box and a radio group raise OnClick and which value a handler reads at that
// moment. The handlers mostly log the control's current value, so a click raised before the value
// is stored would log the old one. The base fixture shows the parent window, and the radio group
// fixture adds a group of three items with its handler already attached. Tests that first choose
// an index therefore clear the log before the step they check.
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        window.show();
    }
    QWidget window;
};

using CheckBoxTest = ShownWindowTest;

TEST_F(CheckBoxTest, SetterRaisesClickOnlyWhenTheStateChanges) {
    struct Case {
        bool from, to;
        int clicks;
    };
    for (const Case& c : {Case{false, true, 1}, Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        CheckBox box(&window, QStringLiteral("CheckBox1"), QStringLiteral("Шкала"));
        // The starting state is set before the handler is attached, so the click it may raise is
        // not counted. For true -> false only the second setter call is logged.
        box.setChecked(c.from);
        std::vector<bool> seen;
        box.OnClick = [&] { seen.push_back(box.checked()); };
        box.setChecked(c.to);
        EXPECT_EQ(static_cast<int>(seen.size()), c.clicks);
        if (c.clicks) {
            EXPECT_EQ(seen.front(), c.to);
        }
        EXPECT_EQ(box.checked(), c.to);
    }
}

TEST_F(CheckBoxTest, UserClickAndSpaceKeyToggleAndRaiseClick) {
    CheckBox box(&window, QStringLiteral("CheckBox3"), QStringLiteral("Звук"));
    box.setGeometry(10, 10, 120, 17);
    box.show();
    std::vector<bool> seen;
    box.OnClick = [&] { seen.push_back(box.checked()); };
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, 8));
    box.click();
    QTest::keyClick(&box, Qt::Key_Space);
    // From unchecked, the mouse turns the box on, click() turns it off and the space key turns it
    // on again.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

class RadioGroupTest : public ShownWindowTest {
protected:
    void SetUp() override {
        // This override hides the base version; without the call the window would be neither sized
        // nor shown.
        ShownWindowTest::SetUp();
        group.setGeometry(10, 10, 137, 80);
        group.show();
        group.OnClick = [this] { seen.push_back(group.itemIndex()); };
    }

    // Which items show as chosen.
    std::vector<bool> ticks() const {
        return {group.item(0)->isChecked(), group.item(1)->isChecked(), group.item(2)->isChecked()};
    }

    // The parent window is a member of the base class, so it is destroyed after the group.
    RadioGroup group{&window,
                     QStringLiteral("RadioGroup2"),
                     QStringLiteral("Линии"),
                     {QStringLiteral("нет"), QStringLiteral("есть"), QStringLiteral("иногда")}};
    std::vector<int> seen;  // the index the group held at each click notification
};

TEST_F(RadioGroupTest, SetterRaisesClickAfterStoringADifferentIndex) {
    // -1 means that no item is chosen, which makes the first setItemIndex(0) a change.
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(0);
    group.setItemIndex(0);
    group.setItemIndex(2);
    group.setItemIndex(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
}

TEST_F(RadioGroupTest, NoIndexRaisesNothingAndClearsTheChoice) {
    group.setItemIndex(1);
    seen.clear();
    // The exception to the rule that a change raises the click: going from 1 to -1 changes the
    // index, yet the handler must stay silent.
    group.setItemIndex(-1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(RadioGroupTest, IndexPastTheLastItemIsRefused) {
    group.setItemIndex(1);
    seen.clear();
    // With three items the valid indexes are 0 to 2. The refusal must come before anything is
    // stored or raised, so index 1 survives.
    EXPECT_THROW(group.setItemIndex(3), Error);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(group.itemIndex(), 1);
}

TEST_F(RadioGroupTest, UserChoiceOfAnotherItemRaisesClick) {
    group.setItemIndex(0);
    seen.clear();
    // One choice arrives as a mouse event and the next through click(); each must raise exactly
    // one notification.
    QTest::mouseClick(group.item(2), Qt::LeftButton, {}, QPoint(6, group.item(2)->height() / 2));
    group.item(1)->click();
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
}

TEST_F(RadioGroupTest, UserClickOnTheChosenItemRaisesNothingAndKeepsItChosen) {
    group.setItemIndex(1);
    seen.clear();
    QTest::mouseClick(group.item(1), Qt::LeftButton, {}, QPoint(6, group.item(1)->height() / 2));
    // A second click on a chosen item must not clear it, unlike a check box, which toggles.
    group.item(1)->click();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
}

TEST_F(RadioGroupTest, MirroredGroupsRunEachHandlerOnceForEveryChange) {
    // Two groups whose handlers set each other, as the two fill-mode groups do.
    RadioGroup other(&window, QStringLiteral("RadioGroup4"), QStringLiteral("Заливка"),
                     {QStringLiteral("нет"), QStringLiteral("есть")});
    // Both groups start at the same index, and the counting handlers are attached afterwards, so
    // these calls do not count.
    group.setItemIndex(0);
    other.setItemIndex(0);
    int groupRuns = 0, otherRuns = 0;
    group.OnClick = [&] {
        ++groupRuns;
        other.setItemIndex(group.itemIndex());
    };
    other.OnClick = [&] {
        ++otherRuns;
        group.setItemIndex(other.itemIndex());
    };

    // The group stores 1 and runs its handler, which sets the other group to 1. That handler sets
    // the first group to 1 again, which is no change, so the chain stops. If the click were raised
    // before the index was stored, the two handlers would call each other without end.
    group.item(1)->click();
    EXPECT_EQ(groupRuns, 1);
    EXPECT_EQ(otherRuns, 1);
    other.setItemIndex(0);
    EXPECT_EQ(groupRuns, 2);
    EXPECT_EQ(otherRuns, 2);
    EXPECT_EQ(group.itemIndex(), 0);
}

}  // namespace
}  // namespace surface
