#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelta::ui {
class DBEdit;
class DBText;
} // namespace zelta::ui

namespace zelta {

// "Gerador de Relatórios": the designer of one invoice layout. The template
// is report text (see print::ReportTemplate); the fields of the three
// pipelines the print offers are listed beside it and go into the text on a
// double click; "Visualizar" previews the template on a chosen note. Closing
// with changes asks whether to save them.
class TF_DesignerLayoutNotaFiscal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_DesignerLayoutNotaFiscal(QWidget* owner = nullptr);

    QPlainTextEdit* memoLayout = nullptr;
    QTreeWidget* treeCampos = nullptr;
    QLineEdit* edNotaVisualizacao = nullptr;
    ui::SpeedButton* B_Salvar = nullptr;
    ui::SpeedButton* B_Visualizar = nullptr;
    ui::SpeedButton* B_Fechar = nullptr;

    // Set by the editor: the pipelines' fields, the save and the preview.
    std::function<void(const QString& texto)> salvar;
    std::function<void(const QString& texto, double idNota)> visualizar;
    void defineCampos(const QList<std::pair<QString, QStringList>>& pipelines);

    bool modificado() const;
    void B_VisualizarClick();
    void B_SalvarClick();
    // "Deseja salvar as alterações?": Yes saves and closes, No closes, Cancel stays.
    void DesignerClose(QObject* sender, bool& podeFechar);

private:
    void insereCampo(QTreeWidgetItem* item);
};

// "Detalhes Layout Nota Fiscal": the code and description of one layout of
// the list's dataset, and "Abrir Arquivo", which opens the designer on its
// template with the data the print uses.
class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscalDetalhe(db::DataSource* fonte, QWidget* owner = nullptr);

    ui::DBText* DBTextCodigo = nullptr;
    ui::DBEdit* DBEditDescricao = nullptr;
    QGroupBox* GroupBoxLayout = nullptr;
    ui::SpeedButton* B_AbrirArquivo = nullptr;

    // The data the designer offers: the print's header and item queries, and
    // the VAT-retention receipt.
    db::Query Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao;
    // The layout's row by its description; only LAYOUT is written through it.
    db::Query ppQ_Reports;
    db::UpdateSQL UPD_ppQ_Reports;
    // The designer while it is open.
    QPointer<TF_DesignerLayoutNotaFiscal> RB_Designer;

    // Saves a new or changed record first; an empty description is refused.
    void B_AbrirArquivoClick();
    void DesignReport();
    // Opens ppQ_Reports on the record's description and gives its template text.
    QString LoadReport();
    void AtualizaQuerysReport();
    // Writes the template to the layout's row and commits; refused when
    // another clerk saved this layout since it was opened.
    void SalvaLayout(const QString& texto);
    void VisualizaLayout(const QString& texto, double idNota);

private:
    QString layoutLido_;
};

} // namespace zelta
