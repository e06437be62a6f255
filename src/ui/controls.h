#pragma once
// Control factories: every control is created with its objectName, so the window,
// identification and tests find it by name.
#include <QStringList>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text);
// A button that starts a loop: while any loop runs, the loop control disables it (one
// loop at a time) and gives it back when that loop ends.
void MarkLoopStart(QWidget *button);
bool IsLoopStart(const QWidget *widget);
QCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &text, bool checked = false);
QRadioButton *MakeRadio(QWidget *parent, const char *name, const QString &text, bool checked = false);
// maxLength 0 leaves the length free.
QLineEdit *MakeEdit(QWidget *parent, const char *name, const QString &text, int maxLength = 0);
QLineEdit *MakeReadOnlyEdit(QWidget *parent, const char *name, const QString &text = QString());
QComboBox *MakeCombo(QWidget *parent, const char *name, const QStringList &items, int index = 0,
                     bool editable = false);
QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text);
// A read-only display panel ("pn" controls): a framed label.
QLabel *MakePanel(QWidget *parent, const char *name, const QString &text = QStringLiteral("____"));
// A horizontal scroll bar whose position goes on the wire: it mirrors its position into
// panel as "%d" from the start and on every change, so the user sees what is sent.
QScrollBar *MakeMirroredScroll(QWidget *parent, const char *name, int minimum, int maximum, int value, QLabel *panel,
                               int minimumWidth);
QGroupBox *MakeGroup(QWidget *parent, const char *name, const QString &title);
QTabWidget *MakeTabs(QWidget *parent, const char *name);
// A sub-page added to a tab widget under its caption.
QWidget *AddSubPage(QTabWidget *tabs, const char *name, const QString &caption);

// Texts between the Qt-free records (UTF-8) and the widgets.
inline QString Q(const std::string &s) { return QString::fromStdString(s); }
std::string S(const QLineEdit *edit);
// Shows a value the device answered in an edit box whole: a box whose length limit is
// for typing (a byte typed as 2 digits) would otherwise cut a longer answer silently.
void ShowWhole(QLineEdit *edit, const QString &text);

// The serial format lists of the link strip and of the devices' own ports. They
// travel as item indexes, so their order is part of the protocol.
const QStringList &BaudItems();    // "300" ... "115200", 15 items
const QStringList &ParityItems();  // "No Parity", "Odd Parity", "Even Parity"
const QStringList &DataBitsItems();
const QStringList &StopBitsItems();

// The colours of the result line and the display panels.
inline constexpr unsigned kGreen = 0x008000;
inline constexpr unsigned kYellow = 0xFFFF00;
// Paints a widget's background (0xRRGGBB) or, with -1, gives it back the face colour.
void SetBackground(QWidget *w, int rgb);
