#pragma once
#include "frame/C_Filter.h"
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <functional>

class QPlainTextEdit;

namespace zelta {

// "Detalhes Divergências": the note's open divergences, read-only; mandatory
// ones (type "O") in red.
class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(QWidget* owner = nullptr);

    db::Query Q_Compra;
    db::DataSource DS_Compra;
    ui::DataGrid* grdDivergencias = nullptr;

    // Reopens the list for a note.
    void Abre(const QVariant& nota);
    void FormShow(QObject* sender) override;
    // Colours of one cell: selection white on dark blue, "O" rows red, others black.
    static void PintaCelula(ui::DataGrid& grade, ui::GridCell& celula);
};

// The open divergences of a note: not resolved and without an item occurrence.
QString SqlDivergenciasAbertas();

// "Informe uma Justificativa...": the justification of a write-off (up to 250 characters).
class TF_Consulta_Divergencia_Baixar : public TFilter {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Baixar(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QString Justificativa() const;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
};

// "Titulo Adiantamento": the supplier group's open advances, of the company
// group, that the clerk attaches to the note; each must be settled.
class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(QWidget* owner = nullptr);

    db::Query Q_Titulo_Adiantamento;
    db::DataSource DS_Titulo_Adiantamento;
    ui::DataGrid* grdTitulos = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;   // "Adiciona no Vencimento"
    // The note the chosen titles are attached to, and the payable titles to refresh after.
    QVariant SequencialNotaEntrada;
    QVariant CGC_FORNECEDOR, CODIGO_EMPRESA;
    std::function<void()> AtualizaTitulosNota;

    void Abre(const QVariant& cgcFornecedor, const QVariant& empresa);
    void FormShow(QObject* sender) override;
    void SpeedButton1Click(QObject* sender);
};

} // namespace zelta
