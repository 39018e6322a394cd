/*
 * Checks that every font the dictionary and encyclopedia windows show is among those that
 * readingWindowFonts returns for preparing ahead of time. Each data row opens one of those forms
 * over a small fixture database. The test then walks the top-level widget and all of its visible
 * children, and requires each widget's font to match a prepared one by families, point size and
 * boldness.
 */
#include "fixturedb.h"
#include "harness.h"
#include "programwindows.h"

#include <QTest>
#include <QWidget>

using namespace velkaram;

// The fonts prepared while the splash shows are those the reading windows
// draw with: a font left out would be loaded at the window's first paint.
class TestPreparedFonts : public QObject {
    Q_OBJECT

private slots:
    void everyFontOfTheWindowIsPrepared_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("dictionary") << QStringLiteral("dream");
        QTest::newRow("encyclopedia") << QStringLiteral("encyclopidia");
    }

    void everyFontOfTheWindowIsPrepared()
    {
        QFETCH(QString, window);
        Harness h;
        // One row in each table, so that the window fills its lists and shows the widgets that
        // hold content, not only an empty frame.
        h.writeDictionary({dreamRow(1, QStringLiteral("ماء"), QStringLiteral("شرب الماء"), QStringLiteral("خير"))});
        h.writeEncyclopedia({{QStringLiteral("أنواع الرؤى"), QStringLiteral("الرؤيا ثلاثة أنواع.")}});
        Form &form = h.forms().form(window);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(form.window()));
        // An error message shown while loading would mean the window fell back to a different
        // layout, and its fonts would prove nothing.
        QVERIFY(h.messages.isEmpty());

        const QList<QFont> prepared = readingWindowFonts();
        const auto isPrepared = [&prepared](const QFont &font) {
            return std::any_of(prepared.begin(), prepared.end(), [&font](const QFont &p) {
                // Only these three properties are compared. Two fonts with the same families, size
                // and weight count as one, whatever else differs.
                return p.families() == font.families() && p.pointSizeF() == font.pointSizeF()
                       && p.bold() == font.bold();
            });
        };
        QList<QWidget *> widgets = form.window()->findChildren<QWidget *>();
        widgets.prepend(form.window());
        int seen = 0;
        for (const QWidget *widget : widgets) {
            // A hidden widget is not painted on first show, so its font does not need preparing.
            if (!widget->isVisibleTo(form.window()))
                continue;
            ++seen;
            QVERIFY2(isPrepared(widget->font()),
                     qPrintable(QStringLiteral("%1: %2 %3pt%4 is not prepared")
                                    .arg(widget->objectName(), widget->font().families().join(u','))
                                    .arg(widget->font().pointSizeF())
                                    .arg(widget->font().bold() ? QStringLiteral(" bold") : QString())));
        }
        // This guards against passing vacuously, for example when the window built almost no
        // widgets.
        QVERIFY(seen > 10);
    }
};

QTEST_MAIN(TestPreparedFonts)
#include "tst_preparedfonts.moc"
