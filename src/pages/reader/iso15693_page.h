#pragma once
// ISO15693: runs of 4-byte blocks of a vicinity card read and written through the
// reader; the answer carries the card's UID as well.
#include "card_tech_records.h"
#include "ui/page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Iso15693Page : public Page {
    Q_OBJECT
public:
    explicit Iso15693Page(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btn15693ReadClick();
    void btn15693WriteClick();

private:
    Iso15693Form form() const;
    // Read and write answer the UID and the blocks as the card holds them afterwards.
    template <size_t N>
    void exchange(uint16_t command, const RequestRecord<N> &record);

    QGroupBox *gb15693 = nullptr;
    QLabel *lbl15693Block = nullptr;
    QScrollBar *sb15693Block = nullptr;
    QLabel *pn15693Block = nullptr;
    QLabel *lbl15693Number = nullptr;
    QScrollBar *sb15693Number = nullptr;
    QLabel *pn15693Number = nullptr;
    QLabel *lbl15693UID = nullptr;
    QLineEdit *ed15693UID = nullptr;
    QLabel *lbl15693Write = nullptr;
    QLineEdit *ed15693Write = nullptr;
    QLabel *lbl15693Read = nullptr;
    QLineEdit *ed15693Read = nullptr;
    QPushButton *btn15693Read = nullptr;
    QPushButton *btn15693Write = nullptr;
};
