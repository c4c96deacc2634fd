#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QVariant>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;

namespace zelta::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBText;
} // namespace zelta::ui

namespace zelta {

class TF_LiberacaoPreco;

// What the order window hands over when it asks for a release of one of its
// items. Codes are the entities' codes (not the customer's or agent's keys).
struct TLiberacaoTelaPedido {
    QVariant CODIGO_CLIENTE;
    QVariant CODIGO_EMPRESA;
    QVariant CODIGO_REPRESENTANTE;
    QVariant SEQUENCIAL_TABELA_PRECO;
    QString NUMERO_TABELA;
    QVariant CODIGO_PRODUTO;
    core::Decimal PRECO_ANTERIOR;
    core::Decimal PRECO_LIBERADO;
    QDate DATA;
    core::Decimal COMISSAO;
    int ALTERA_COMISSAO = 0;
    core::Decimal PRECO_CUSTO_ANTERIOR;
    core::Decimal PRECO_CUSTO_LIBERADO;
    int ALTERA_PRECO_CUSTO = 0;
    int VENDA_LIBERADA = 0;
    int LIBERADO_PRECO_FORA_ALCADA = 0;
    core::Decimal PESO_MINIMO_LIBERACAO;
    QVariant SEQUENCIAL_CONDICAO_PAGAMENTO;
    QString CODIGO_CONDICAO_PAGAMENTO;
    QVariant SEQUENCIAL_ITEM_PEDIDO;
};

// "Detalhes da Liberação de Preço": one release of the list window's dataset.
// Each typed code fills what follows from it: the customer and agent behind
// an entity code, a default table and condition for the pair, the product's
// table price, the customer's (or its head office's) commercial agreement,
// and whether the table needs a planned quantity. A saved release changes
// only its price, overrides, forced sale and network switch; a release
// asked for by the order window loads the hand-over record and leaves only
// those open.
class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* lista);

    // One record while the order window uses the window, empty otherwise.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
    // From the show handling until the window closes.
    bool Ativo = false;

    db::Query Q_Entidade;
    db::Query qryAcordoComercial;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr; // agent's entity code
    ui::DBText* DBText3 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr; // customer's entity code
    ui::DBText* DBText1 = nullptr;
    ui::SpeedButton* SpeedButton8 = nullptr;
    ui::DBEdit* DBEdit5 = nullptr; // table number
    ui::DBText* DBText5 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::DBEdit* DBEdit6 = nullptr; // condition code
    ui::DBText* DBText6 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::DBEdit* DBEdit2 = nullptr; // product code
    ui::DBText* DBText2 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::DBDateEdit* ZozazoDBDateTimeEdit1 = nullptr;
    ui::DBCheckBox* ckhLiberarRede = nullptr;
    ui::DBEdit* DBEdit9 = nullptr; // planned quantity
    ui::DBText* DBText4 = nullptr; // previous price
    QLabel* Label6 = nullptr;
    ui::DBEdit* DBEdit4 = nullptr; // released price
    ui::DBCheckBox* ZozazoDBCheckBox1 = nullptr;
    ui::DBEdit* DBEdit7 = nullptr;
    ui::DBText* DBText8 = nullptr;
    ui::DBCheckBox* cxDBCheckBox1 = nullptr;
    ui::DBEdit* DBEdit8 = nullptr;
    ui::DBCheckBox* DBChk_VendaLiberada = nullptr;
    ui::DBText* DBText7 = nullptr;
    QGroupBox* gbAcordoComercial = nullptr;
    QLabel* dblblDescontoFixo = nullptr;
    QCheckBox* chkDescontoAcrescido = nullptr;
    QLabel* lblVlrValorTabela = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    void DBEdit3Exit();
    void DBEdit1Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit2Exit();
    // The product's price in the table for the condition and quantity (new releases only).
    void ZozazoDBDateTimeEdit1Exit();
    void DBEdit9Exit();
    // Warns of a discount beyond the user's authority; the save refuses it later.
    void DBEdit4Exit();
    void ZozazoDBCheckBox1Click();
    void cxDBCheckBox1Click();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();

    void CarregaLiberacaoTelaPedido();
    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void AtivaCondicaoPagamento(bool Ativa);
    void ExibeQuantidadePrevista(bool Exibe);
    void CarregaAcordoComercial(const QVariant& Representante, const QVariant& Cliente, const QVariant& Empresa);
    void ExibeValorTabela(int Acrescido, const core::Decimal& DescontoFixo, const core::Decimal& Preco);

    bool condicaoAtiva() const { return CondicaoAtiva; }

private:
    bool CondicaoAtiva = false;
    TF_LiberacaoPreco* lista_;

    db::Query& linha() const;
    bool descentralizada() const;
    QVariant empresaDaLista() const;
    [[noreturn]] void recusa(QWidget* campo, const QString& texto, int tipo);
    // The codes, their search buttons and the date of a release: open or locked.
    void liberaCodigos(bool livres, bool pintaCinza);
    // Writes a search's choice into `campo` and runs the field's exit.
    void pesquisa(QWidget* campo, const QString& sql, const QList<std::pair<QString, QVariant>>& binds,
                  int resultado, int coluna, int operador, const char* destino, void (TF_LiberacaoPrecoDetalhe::*saida)());
    void aplicaSubstituicao(ui::DBCheckBox* chave, ui::DBEdit* campo, const char* coluna, bool foca);
};

} // namespace zelta
