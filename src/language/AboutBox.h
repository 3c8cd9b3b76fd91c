#pragma once
// The about box "info". Made taller it uncovers the language panel: the
// first-run choice of the interface language.

#include "app/OwnForm.h"

#include <array>

class QAbstractButton;
class QLabel;

namespace quillon {

class AboutBox : public OwnForm {
    Q_OBJECT
    // The form's outer height in twips: every first-run test looks at it.
    Q_PROPERTY(int heightTwips READ heightTwips WRITE setHeightTwips)
public:
    static constexpr int kNormalHeight = 3510;
    static constexpr int kFirstRunHeight = 5055;

    explicit AboutBox(AppContext &ctx);

    int heightTwips() const { return m_heightTwips; }
    void setHeightTwips(int twips);
    bool isFirstRun() const { return m_heightTwips > 5000; }

    // Title, version label and "FREEWARE by", once per box: the program file
    // is read only while the version label still shows its design text.
    void fillOnce();
    // Closed through its window frame rather than its own buttons.
    bool discarded() const { return m_discarded; }

protected:
    void activated() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAddressPanel();
    void buildLanguagePanel();
    void chooseLanguage(int index);
    void openLink(const QLabel *link);

    int m_heightTwips = kNormalHeight;
    bool m_discarded = false;
    QLabel *m_title = nullptr; // titel
    QLabel *m_version = nullptr;
    QLabel *m_copyright = nullptr; // cpr
    std::array<QLabel *, 2> m_mailLinks{}; // lmail()
    QAbstractButton *m_continueButton = nullptr; // cweiter
    QWidget *m_panel = nullptr;
    std::array<QAbstractButton *, 2> m_languageButtons{}; // clan()
    std::array<QLabel *, 2> m_flag{};
};

} // namespace quillon
