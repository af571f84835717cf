// Long walks through the report screens in the real window, as a person takes them, for the
// faults that only a walk shows: screens made and destroyed in turn, a popup between them, and
// an export at the end. `make asan` runs it under the address and undefined-behaviour
// sanitizers, where a use of a destroyed screen ends the run.
#include "appwindowtest.h"

#include "platform/recordingplatform.h"

#include <QTest>

#include <gtest/gtest.h>

using uidriver::get;

namespace {

class ReportPathsTest : public AppWindowTest {
protected:
    void tapAndSettle(QQuickItem *item)
    {
        uidriver::scrollIntoView(item);
        uidriver::click(item);
        ASSERT_TRUE(uidriver::settle(homeStack));
    }
    void sizeMainBedroom()
    {
        QQuickItem *room = get(home, QStringLiteral("DE20T"));
        uidriver::click(get(room, QStringLiteral("enbl")));
        uidriver::type(get(room, QStringLiteral("len")), QStringLiteral("4.5"));
        uidriver::type(get(room, QStringLiteral("wid")), QStringLiteral("3.5"));
    }
};

// Four explanations deep from a stage's figure, back out of all four, Escape from the stage
// costs, then the full bill exported as PDF: the walk that once closed the window.
TEST_F(ReportPathsTest, ExplanationsFourDeepThenBackThenFullBillExport)
{
    RecordingPlatform recorder;
    main->setPlatform(&recorder);
    sizeMainBedroom();
    tapAndSettle(get(home, QStringLiteral("menuBackBtn")));
    QQuickItem *select = top(homeStack);
    tapAndSettle(get(select, QStringLiteral("costsBtn")));
    // The stage costs hand their text on on entering (to the recorder, in place of a sheet).
    ASSERT_TRUE(uidriver::waitFor([&recorder] { return recorder.calls().size() == 1; }, "the stage costs shared"));
    const int reportsDepth = depth(homeStack);
    tapAndSettle(get(top(homeStack), QStringLiteral("E213")));
    for (const char *term : {"term_E39", "term_D39", "term_D8"})
        tapAndSettle(get(top(homeStack), QString::fromLatin1(term)));
    ASSERT_EQ(depth(homeStack), reportsDepth + 4);
    EXPECT_EQ(top(homeStack)->property("cell").toString(), QStringLiteral("D8"));
    for (int i = 0; i < 4; ++i)
        tapAndSettle(get(top(homeStack), QStringLiteral("backBtn")));
    ASSERT_EQ(depth(homeStack), reportsDepth);
    // Escape on the stage costs goes back to the reports menu.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(uidriver::settle(homeStack));
    ASSERT_EQ(top(homeStack), select);

    recorder.clear();
    tapAndSettle(get(select, QStringLiteral("fullBillBtn")));
    QQuickItem *bill = top(homeStack);
    uidriver::click(get(bill, QStringLiteral("exportBtn")));
    QQuickItem *pdf = get(bill, QStringLiteral("exportPdf"));
    ASSERT_TRUE(uidriver::waitFor([pdf] { return pdf->isVisible(); }, "the export menu"));
    uidriver::click(pdf);
    ASSERT_TRUE(uidriver::waitFor([&recorder] { return recorder.calls().size() == 1; }, "the PDF handed on"));
    EXPECT_EQ(recorder.calls()[0].kind, QStringLiteral("file"));
    main->setPlatform(nullptr);
}

}  // namespace
