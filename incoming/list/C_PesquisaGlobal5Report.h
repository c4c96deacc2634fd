#pragma once
#include "frame/C_PesquisaPalavra.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <optional>

namespace zelta {

// What a caller sets before each TF_PesquisaGlobal5Report::Open; every Open
// puts it back to these values.
struct TParametrosPesquisa {
    QString Sql;
    // 1-based column returned; with multiple selection counted after SEL.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;    // 1-based field searched by default
    QVariant DefaultOperator = 3; // 1-based operator ("Contendo")
    QString nomeCampoAtivo;       // column holding 1 (active) or 0 (inactive)
    pgStyle Style = pgWordSearch; // kept for callers; the dialog does not read it
    bool utilizaMultiplasSelecao = false;
};

// Search dialog over a caller's statement returning a list of values: the
// chosen row's result column or, with multiple selection (a leading SEL
// column of 0/1), the result column of every ticked row. The typed value is
// bound, never pasted into the statement. A statement the database refuses
// is reported to the clerk and Open returns nothing.
class TF_PesquisaGlobal5Report : public PesquisaPalavraBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QPushButton* B_Localiza = nullptr;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnDesmarcarTodos = nullptr;
    QPushButton* btnInverterSelecao = nullptr;

    // The chosen values after OK; nothing after Cancel or an error (the error
    // is shown). The parameters are reset in every case.
    std::optional<QStringList> Open();
    void LimparParametrosPesquisa();

    virtual void B_LocalizaClick(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void chkAtivoClick(QObject* sender);
    virtual void btnSelecionarTodosClick(QObject* sender);
    virtual void btnDesmarcarTodosClick(QObject* sender);
    virtual void btnInverterSelecaoClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender) override;
    virtual void DBGrid1DrawCell(ui::GridCell& cell);

protected:
    QAbstractButton* BotaoPesquisa() const override { return B_Localiza; }

private:
    // "SELECT T.* FROM (" the caller's statement ") T " and the two markers.
    QStringList ConsultaBase() const;
    void AbrirConsultaBase();
    void LigaColunas();
    // Runs `passo`; an error closes the dialog and is kept for Open to report.
    template <class Fn>
    void Protegido(Fn&& passo);
    void MarcaLinhas(int modo); // 1 all, 0 none, -1 invert

    bool multipla_ = false;
    QString campoAtivo_;
    QString erro_;
    QList<ui::GridColumn*> colunas_; // position 0 the tick, 1..9 data
    ui::GridColumn* colunaAtivo_ = nullptr;
};

// The library's instance (created on first use, owned by the application).
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();

} // namespace zelta
