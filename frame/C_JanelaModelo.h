#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QFrame>
#include <QVBoxLayout>

namespace zelta {

// The two looks of the base windows: the older one, and the "5" family,
// whose tool bar starts with a 1-pixel spacer and whose buttons put their
// glyph above the caption.
enum class FamiliaJanela { Classica, Cinco };

// How the Enter key moves on in each kind of base window.
namespace regra_enter {
// TF_Single_Form, TF_Print_Form, TF_EntryGrid5: a memo gives the key up too.
inline constexpr ui::EnterRule ProximoControle{ui::EnterRule::Memo::NextControl, ui::EnterRule::Grid::NextColumn, true};
// TF_Single_Form5, TFilter, the record editors, TF_Print_Form5: a memo keeps it for a new line.
inline constexpr ui::EnterRule MemoNovaLinha{ui::EnterRule::Memo::NewLine, ui::EnterRule::Grid::NextColumn, true};
// TF_EntryGrid2: a grid gives the key up too (no column step).
inline constexpr ui::EnterRule GradeProximoControle{ui::EnterRule::Memo::NextControl, ui::EnterRule::Grid::NextControl, true};
// TFilter5: nothing focused, nothing happens.
inline constexpr ui::EnterRule SemFocoNada{ui::EnterRule::Memo::NextControl, ui::EnterRule::Grid::NextColumn, false};
} // namespace regra_enter

// What every base window has: the white tool-bar strip at the top
// (Panel_ToolBar with its spacer Panel_TopToolBar, ToolBar1 and the bottom
// line Bevel_Panel) over a client area that derived windows fill through
// ClientLayout(), the caption "<Inserir um Título>", and the form's events
// bound to overridable handlers.
//
// A derived window overrides the handler it extends and calls the base one
// first, or binds the event to a handler of its
// own. An exception that escapes FormClose keeps the window open: a close
// that fails leaves the window where the clerk can see it.
class JanelaModelo : public ui::Form {
    Q_OBJECT
public:
    JanelaModelo(QWidget* owner, FamiliaJanela familia);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    // The "5" family only (nullptr in the older one).
    QFrame* Panel_Separator_1 = nullptr;

    FamiliaJanela familia() const { return familia_; }
    // Where derived windows put their controls, under the tool bar.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

    // A speed button at the end of the tool bar, in the family's look.
    ui::SpeedButton* AdicionaBotao(const QString& nome, const QString& titulo, const QString& dica = QString());

    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormActivate(QObject* sender);
    virtual void FormClose(QObject* sender, ui::CloseAction& action);
    virtual void FormDestroy(QObject* sender);
    virtual void FormKeyPress(QObject* sender, QChar& key);

protected:
    // Moves the focus off the focused control, so that an editor writes its
    // pending text into its field; a data-aware control whose field refuses
    // the text keeps the focus and the refusal propagates.
    void TiraFoco();

    // Runs a button's action after TiraFoco; a click that arrives while the
    // previous one still runs (`ocupado`) is refused.
    template <class Acao>
    void ExecutaSemRepetir(bool& ocupado, Acao&& acao) {
        TiraFoco();
        if (ocupado) return;
        ocupado = true;
        struct Libera {
            bool& b;
            ~Libera() { b = false; }
        } libera{ocupado};
        acao();
    }

private:
    FamiliaJanela familia_;
    QVBoxLayout* clientLayout_ = nullptr;
};

// The way out of a plain window (TF_Single_Form, TF_Single_Form5): B_Sair
// ("&Sair") at the end of the tool bar, and the window's popup menu
// PopupMenu3 whose item Sair1 answers Esc.
struct SaidaJanela {
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
};
SaidaJanela MontaSaidaJanela(JanelaModelo& janela, const QString& dicaSair, const QString& tituloSair1);

// Whether a control can take the focus now (set, enabled, shown with its window).
bool PodeReceberFoco(const QWidget* controle);

} // namespace zelta
