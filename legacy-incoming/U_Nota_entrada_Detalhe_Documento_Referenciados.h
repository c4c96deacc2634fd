#pragma once
#include "frame/C_DetailGrid5.h"
#include "incoming/detail/RegrasDocumentosReferenciados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QVariant>

class QLabel;

namespace zelta::ui {
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBText;
class PageControl;
class SpeedButton;
class TabSheet;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Documentos Relacionados": one reference of an earlier incoming
// invoice (a row of the detail window's q_DocumentosRelacionados), typed on
// the page of the invoice's kind of document: an incoming or outgoing
// invoice, a cattle reception's producer note, a producer note typed by hand
// or a CT-e. The pages find the document and fill the row; the detail
// window's storage rules read what the dialog holds when the row is saved.
class TF_Nota_entrada_Detalhe_Documento_Referenciados : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_entrada_Detalhe_Documento_Referenciados(TF_Nota_Entrada_Detalhe* detalhe);

    ui::PageControl* pc_Notas = nullptr;
    ui::TabSheet *ts_nota_entrada = nullptr, *ts_nota_saida = nullptr, *TabNFP = nullptr, *TabNP = nullptr, *TabCTe = nullptr;
    // "Nota Entrada"
    ui::DBEdit *edt_fornecedor_cliente_ne = nullptr, *edt_numero_nota_ne = nullptr, *DBEditValorRateio = nullptr;
    ui::SpeedButton *b_fornecedor_cliente_ne = nullptr, *b_nota_ne = nullptr;
    QLabel* LabelValorRateio = nullptr;
    // "Nota Saída"
    ui::DBEdit *edt_romaneio_ns = nullptr, *edt_numero_nota_ns = nullptr;
    ui::SpeedButton *b_romaneio_ns = nullptr, *b_nota_ns = nullptr;
    // "Recebimento de Gado"
    ui::DBEdit *edtforn = nullptr, *EDTnfp = nullptr, *edtRecebimento = nullptr, *DBEditSerieNFP = nullptr,
               *DBEditValorNFP = nullptr;
    ui::SpeedButton *b_forn = nullptr, *b_nfp = nullptr, *b_recebimento = nullptr;
    // "Nota Fiscal Produtor"
    db::Query Q_modeloDocumentoFiscal;
    db::DataSource DS_modeloDocumentoFiscal;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DBComboBox* DBComboBox1 = nullptr;
    ui::DBEdit *DBEdit10ChaveAcesso = nullptr, *DBEdit1 = nullptr, *DBEdit8 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    ui::SpeedButton *b_pecuarista = nullptr, *b_propriedade = nullptr;
    ui::DBDateEdit* ZozazoDBDateTimeEdit2 = nullptr;
    // "CT-e"
    ui::DBEdit* edtNumeroCTe = nullptr;
    ui::SpeedButton* b_cte = nullptr;

    // The incoming and outgoing invoices the lookups found (null when none),
    // and the page's typed texts, as the storage rules read them.
    detalhe_entrada::DialogoDocumento& EstadoDoDialogo();
    QVariant nota_entrada_relacionada() const { return estado_.notaEntrada; }
    QVariant nota_saida_relacionada() const { return estado_.notaSaida; }
    QVariant result;
    double vPecuaristaOld = 0;

    // The pages by the row and the invoice's kind, the row's defaults.
    void FormShow(QObject* sender) override;
    // After a whole load was written the dialog closes instead of opening a new row.
    void B_NovoClick(QObject* sender) override;

    void edt_fornecedor_cliente_neEnter(QObject* sender);
    void edt_fornecedor_cliente_neExit(QObject* sender);
    void b_fornecedor_cliente_neClick(QObject* sender);
    void edt_numero_nota_neEnter(QObject* sender);
    void edt_numero_nota_neExit(QObject* sender);
    void b_nota_neClick(QObject* sender);

    void edt_romaneio_nsEnter(QObject* sender);
    void edt_romaneio_nsExit(QObject* sender);
    void b_romaneio_nsClick(QObject* sender);
    void edt_numero_nota_nsEnter(QObject* sender);
    void edt_numero_nota_nsExit(QObject* sender);
    void b_nota_nsClick(QObject* sender);

    void edtfornExit(QObject* sender);
    void b_fornClick(QObject* sender);
    void EDTnfpExit(QObject* sender);
    void b_nfpClick(QObject* sender);
    void edtRecebimentoExit(QObject* sender);
    void b_recebimentoClick(QObject* sender);

    void DBLookupComboBox1CloseUp(QObject* sender);
    void DBEdit2Enter(QObject* sender);
    void DBEdit2Exit(QObject* sender);
    void b_pecuaristaClick(QObject* sender);
    void DBEdit3Exit(QObject* sender);
    void b_propriedadeClick(QObject* sender);

    void edtNumeroCTeEnter(QObject* sender);
    void edtNumeroCTeExit(QObject* sender);
    void b_cteClick(QObject* sender);

private:
    db::DataSet& linha() const;
    db::DataSet& nota() const;
    void escreve(const char* campo, const QVariant& valor);
    void limpa(std::initializer_list<const char*> campos);
    // The counterpart code of the invoice: its supplier, else its customer.
    QVariant codigoParte() const;
    void mostraSo(ui::TabSheet* pagina);
    void habilita(std::initializer_list<QWidget*> controles, bool habilitado);
    void MontaNotaEntrada();
    void MontaNotaSaida();
    void MontaRecebimento();
    void MontaNotaProdutor();
    void MontaCte();
    // A page change drops what the dialog held and the row's document.
    void pc_NotasChange(QObject* sender);
    void saiNotaSaida(bool daPesquisa);
    // The search's chosen column (null when cancelled).
    QVariant pesquisa(const QString& sql, const QList<std::pair<QString, QVariant>>& binds, int coluna, int campoPadrao = 1,
                      int operador = 1);

    TF_Nota_Entrada_Detalhe* detalhe_;
    detalhe_entrada::DialogoDocumento estado_;
    QString seq_anterior, cgc_anterior, rom_anterior;
};

} // namespace zelta
