#pragma once
#include "frame/C_DetailGrid5.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"

#include <QVariant>
#include <memory>

class QLabel;

namespace zelta::db {
class DataSource;
class Field;
class Query;
} // namespace zelta::db

namespace zelta::ui {
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBText;
class PageControl;
class SpeedButton;
class TabSheet;
}

namespace zelta {

// "Detalhes Documentos Relacionados": edits one document an incoming invoice
// refers to, on the invoice's related-documents list. The tabs follow the kind
// the invoice references (TIPO_DOCUMENTOS_RELACIONADOS) or, on an existing row,
// what it refers to. The dialog fills the row and the keys of the chosen
// incoming or outgoing note (`nota_entrada_relacionada`, `nota_saida_relacionada`,
// null while the clerk only typed a number); the list's before-post check
// validates and completes it.
//
// `nota` is the invoice header (SEQUENCIAL_NOTA_ENTRADA, TIPO_DOCUMENTOS_RELACIONADOS,
// RATEIO_MANUAL, CODIGO_FORNECEDOR, CODIGO_CLIENTE, RAZAO_SOCIAL_EMPRESA), and
// `fonte` shows `documentos`, the list the dialog edits.
class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(QWidget* owner, db::Query& nota, db::Query& documentos,
                                                         db::DataSource& fonte);
    ~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo() override;

    ui::PageControl* pc_Notas = nullptr;
    ui::TabSheet* ts_nota_entrada = nullptr;
    ui::TabSheet* ts_nota_saida = nullptr;
    ui::TabSheet* TabNFP = nullptr;
    ui::TabSheet* TabNP = nullptr;
    ui::TabSheet* TabCTe = nullptr;

    // "Nota Entrada"
    ui::DBEdit* edt_fornecedor_cliente_ne = nullptr;   // CODIGO_FORNECEDOR: the party's CNPJ
    ui::SpeedButton* b_fornecedor_cliente_ne = nullptr;
    ui::DBEdit* edt_numero_nota_ne = nullptr;
    ui::SpeedButton* b_numero_nota_ne = nullptr;
    QLabel* lbl_valor_rateio = nullptr;
    ui::DBEdit* edt_valor_rateio = nullptr;
    // "Nota Saída"
    ui::DBEdit* edt_romaneio_ns = nullptr;
    ui::SpeedButton* b_romaneio_ns = nullptr;
    ui::DBEdit* edt_numero_nota_ns = nullptr;
    ui::SpeedButton* b_numero_nota_ns = nullptr;
    // "Recebimento de Gado"
    ui::DBEdit* edt_fornecedor_rg = nullptr;           // CODIGO_FORNECEDOR: the supplier, 0 for all
    ui::SpeedButton* B_FORN = nullptr;
    ui::DBEdit* edt_nfp_rg = nullptr;                  // ID_NOTA_FISCAL_PRODUTOR
    ui::SpeedButton* BT_NFP = nullptr;
    ui::DBEdit* edt_serie_rg = nullptr;
    ui::DBEdit* edt_valor_total_rg = nullptr;
    ui::DBEdit* edt_recebimento_rg = nullptr;          // ID_RECEBIMENTO_GADO
    ui::SpeedButton* b_recebimento = nullptr;
    // "Nota Fiscal Produtor"
    std::unique_ptr<db::Query> Q_modeloDocumentoFiscal;
    std::unique_ptr<db::DataSource> DS_DocumentoFiscal;
    ui::DBLookupComboBox* cbModeloDocumento = nullptr;  // NP_MODELO_DOCUMENTO_FISCAL
    ui::DBComboBox* DBComboBox1 = nullptr;              // ESPECIE, follows the model
    ui::DBEdit* edtChaveAcessoNP = nullptr;
    ui::DBEdit* edtNumeroNP = nullptr;
    ui::DBEdit* edtSerieNP = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;                      // CODIGO_ENTIDADE: the farmer
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::DBEdit* edtPropriedadeNP = nullptr;             // NP_ID_PROPRIEDADE_RURAL
    ui::SpeedButton* SpeedButton12 = nullptr;
    ui::DBDateEdit* dtEmissaoNP = nullptr;              // DATA_EMISSAO
    // "CT-e"
    ui::DBEdit* edtNumeroCTe = nullptr;                 // ID_CTE
    ui::SpeedButton* spbBuscaCTe = nullptr;

    QString sql_busca;
    QVariant result;
    QString seq_anterior, seq_atual, cgc_anterior, cgc_atual, rom_anterior, rom_atual, cte_anterior;
    QVariant nota_entrada_relacionada;
    QVariant nota_saida_relacionada;
    QVariant vPecuaristaOld;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void pc_NotasChange(QObject* sender);
    void limparCampos();
    // Runs the search on `edit`'s field; a chosen value is written and the
    // edit's exit runs with `sender`; a cancelled search clears the edit.
    void b_pesquisaClick(ui::DBEdit* edit, const detalhe_entrada::PesquisaDocumento& pesquisa, QObject* sender,
                         int resultField, int defaultField = 1, int defaultOperator = 1);

    void edt_fornecedor_cliente_neEnter(QObject* sender);
    void edt_fornecedor_cliente_neExit(QObject* sender);
    void b_fornecedor_cliente_neClick(QObject* sender);
    void b_numero_nota_neClick(QObject* sender);
    void edt_numero_nota_neEnter(QObject* sender);
    void edt_numero_nota_neExit(QObject* sender);

    void b_romaneio_nsClick(QObject* sender);
    void edt_romaneio_nsEnter(QObject* sender);
    void edt_romaneio_nsExit(QObject* sender);
    void b_numero_nota_nsClick(QObject* sender);
    void edt_numero_nota_nsEnter(QObject* sender);
    void edt_numero_nota_nsExit(QObject* sender);

    void B_FORNClick(QObject* sender);
    void edt_fornecedor_rgExit(QObject* sender);
    void BT_NFPClick(QObject* sender);
    void edt_nfp_rgExit(QObject* sender);
    void b_recebimentoClick(QObject* sender);
    void edt_recebimento_rgExit(QObject* sender);

    // Set-up of the producer-note tab when it shows.
    void PreparaNotaProdutor();
    void cbModeloDocumentoCloseUp(QObject* sender);
    void DBEdit2Enter(QObject* sender);
    void DBEdit2Exit(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton12Click(QObject* sender);
    void edtPropriedadeNPExit(QObject* sender);

    void spbBuscaCTeClick(QObject* sender);
    void edtNumeroCTeEnter(QObject* sender);
    void edtNumeroCTeExit(QObject* sender);

    // The loads' outgoing notes a whole-load reference adds beside the row
    // being saved; written by this dialog's save, in its transaction.
    QList<detalhe_entrada::NotaRomaneio> notasRomaneio;

private:
    db::Field& f(const char* nome) const;
    void editaLinha();
    // The party, number, series, kind and key of the chosen note.
    void preencheNota(const detalhe_entrada::NotaReferenciada& n);
    // The exit of the edit a search filled, as the clerk leaving it would run it.
    void saiDo(ui::DBEdit* edit, QObject* sender);
    QVariant chaveNota() const;
    QVariant fornecedorNota() const;
    void mostraAbas(std::initializer_list<ui::TabSheet*> abas);
    void habilitaCampos(std::initializer_list<QWidget*> campos, bool habilitado);
    void focaPrimeiro();
    void aplicaModelo(bool foca);

    db::Query& nota_;
    db::Query& documentos_;
    QList<QLabel*> empresas_;
    bool mostrando_ = false;
};

} // namespace zelta
