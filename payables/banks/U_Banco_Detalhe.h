#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;

namespace zelta::ui {
class DataGrid;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class PageControl;
class PopupMenu;
class SpeedButton;
class TabSheet;
} // namespace zelta::ui

namespace zelta {

class TF_Banco;
class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

// "Detalhes do Banco": the record editor of the list's current bank row. Its
// tabs edit the same row (electronic payment) and the lists hanging off the
// bank (financial products). The bank's code, name and correspondent flag are
// locked while the bank has a homologated slip account. Product links are
// written at once, outside the bank's save; the bank is saved first when it is
// being edited, so a new bank is stored before anything names it.
class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe(TF_Banco* lista);
    ~TF_Banco_Detalhe() override;

    // The bank's barcode layout types.
    db::Query Q_TipoCodBar;
    db::UpdateSQL Upd_TipoCodBar;
    db::DataSource DS_TipoCodBar;
    // The bank's statement reconciliation entries.
    db::Query Q_HistConcBanco;
    db::UpdateSQL Upd_HistConcBanco;
    db::DataSource DS_HistConcBanco;
    db::Query Q_ProdutoFinanceiro;
    db::UpdateSQL Upd_ProdutoFinanceiro;
    db::DataSource DS_ProdutoFinanceiro;

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    ui::DBCheckBox* DBCheckBox1 = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet_Pagamento = nullptr, *TabSheet_Cheque = nullptr, *TabSheet_Tipos = nullptr,
                 *TabSheet_Extrato = nullptr, *TabSheet_Produtos = nullptr;
    // Electronic payment.
    ui::DBEdit *DBEdit_Remessa = nullptr, *DBEdit_Retorno = nullptr, *edtCodigoISPB = nullptr,
               *DBEdit_VersaoLeiaute = nullptr, *DBEdit_Densidade = nullptr, *DBEdit_NumeroInicial = nullptr;
    ui::DBComboBox* DBComboBox_Leiaute = nullptr;
    // Cheque layout: the sizes, and the sketch whose elements open their position dialogs.
    ui::DBEdit *DBEdit_QtdCheques = nullptr, *DBEdit_QtdLinhas = nullptr, *DBEdit_Largura = nullptr,
               *DBEdit_Digito = nullptr;
    ui::SpeedButton *b_valor = nullptr, *b_extenso1 = nullptr, *b_extenso2 = nullptr, *b_nominal = nullptr,
                    *b_cidade = nullptr, *b_ano = nullptr, *btVencimento = nullptr;
    // Barcode layout types.
    ui::DataGrid* DBGrid_TipoCodBar = nullptr;
    ui::SpeedButton *bt_AdicionaTpCodBar = nullptr, *bt_ModificaTpCodBar = nullptr, *bt_ExcluirTpCodBar = nullptr,
                    *b_copiaTpCodBar = nullptr;
    ui::PopupMenu* PopupMenu_Tipos = nullptr;
    TF_TipoCodBar* F_TipoCodBar = nullptr;
    // Statement reconciliation entries.
    ui::DataGrid* DBGrid_Extrato = nullptr;
    ui::SpeedButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr;
    ui::PopupMenu* PopupMenu_Extrato = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;
    // Financial products.
    ui::DataGrid* DBGrid_Produto = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr, *SpeedButton4 = nullptr;

    void FormShow(QObject* sender) override;
    // Releases the editors it owns.
    void FormDestroy(QObject* sender) override;
    // Leaving the code: name and home page of the bank stored with that code, or empty.
    void DBEdit1Exit();
    void edtCodigoISPBKeyPress(QChar& key);
    void edtCodigoISPBChange();
    void b_valorClick();
    void b_extenso1Click();
    void b_extenso2Click();
    void b_nominalClick();
    void b_cidadeClick();
    void b_anoClick();
    void btVencimentoClick();
    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    // Deleting a type with fields asks once and removes fields and type together, or neither.
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();
    void Q_TipoCodBarAfterInsert(db::DataSet& DataSet);
    void Q_TipoCodBarBeforePost(db::DataSet& DataSet);
    // The statement tab's buttons save the bank first, then add, change or delete an entry.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void Q_HistConcBancoAfterInsert(db::DataSet& DataSet);
    // An entry without its statement description is refused.
    void Q_HistConcBancoBeforePost(db::DataSet& DataSet);
    void SpeedButton2Click();
    void SpeedButton4Click();
    void Q_ProdutoFinanceiroAfterInsert(db::DataSet& DataSet);
    void Q_ProdutoFinanceiroAfterPost(db::DataSet& DataSet);
    void Q_ProdutoFinanceiroAfterDelete(db::DataSet& DataSet);

    // True when the bank has a homologated slip account, directly or as the
    // correspondent account of a homologated one.
    static bool BancoPossuiHomologacaoBoleto(const QVariant& codigoBanco);
    // Code, name and correspondent flag editable (true) or locked (false).
    void HabilitaChaveBanco(bool habilita);

    TF_Banco* lista() const { return lista_; }

    // The list's current bank code.
    QVariant CodigoBanco() const;

protected:
    // Saves the bank row when it is being edited or inserted, and puts it back into editing.
    void GravaBancoAntes();

private:
    void MontaTela();
    void MontaAbaPagamento();
    void MontaAbaCheque();
    void MontaAbaTipos();
    void MontaAbaExtrato();
    void PreparaExtrato();
    void MontaAbaProdutos();
    void AbreTipos();
    // Applies and commits a product link's change at once.
    void GravaProdutos();
    TF_Banco* lista_;
};

} // namespace zelta
