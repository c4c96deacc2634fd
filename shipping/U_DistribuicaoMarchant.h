#pragma once
#include "frame/C_Form.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_DistribuicaoMarchantDetalhe;

// "Distribuição": spreads the merchant's order of a load (its first order)
// among the customers of the order's agent. Each distribution names a
// customer and a payment condition and lists products with quantities taken
// from what the order still has undistributed ("A Distribuir", kits by
// their components); no quantity goes beyond it, none is zero, and leaving
// the window deletes the distributions left without items.
class TF_DistribuicaoMarchant : public TF_Single_Form {
    Q_OBJECT
public:
    TF_DistribuicaoMarchant(QWidget* owner, double romaneio);
    ~TF_DistribuicaoMarchant() override;
    // The list of products to distribute and the item dialog (made for the
    // window) that a variant of the window uses.
    using CriaDetalhe = std::function<TF_DistribuicaoMarchantDetalhe*(TF_DistribuicaoMarchant*)>;
    TF_DistribuicaoMarchant(QWidget* owner, double romaneio, const QString& sqlProdutos, const CriaDetalhe& criaDetalhe);

    QLabel *lblPedido = nullptr, *lblAgente = nullptr, *lblCondicaoPedido = nullptr;
    QLineEdit *edtCliente = nullptr, *edtCondicao = nullptr, *edtDistribuicao = nullptr;
    QLabel *lblCliente = nullptr, *lblCondicao = nullptr;
    ui::SpeedButton *b_executa = nullptr, *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr,
                    *b_desfaz = nullptr;
    ui::DataGrid *gridProduto = nullptr, *gridItens = nullptr;

    db::Query Q_Pedido, Q_Produto, Q_DistribuicaoMarchant, Q_ItemDistribuicao;
    db::UpdateSQL Upd_DistribuicaoMarchant, Upd_ItemDistribuicao;
    db::DataSource DS_Produto, DS_ItemDistribuicao;
    TF_DistribuicaoMarchantDetalhe* F_Detalhe = nullptr;

    core::Decimal quantidade;         // the quantity the item being modified had (0 while adding)
    double sequencial_condicao = 0;   // the payment condition chosen
    double sequencial_distribuicao = 0;

    double pedido() const;
    double cliente() const;

    // Saves the distribution header in a transaction of its own (or under a
    // savepoint of the caller's, committing nothing else); false when the
    // customer is missing (already said).
    virtual bool Grava();
    // Discards the pending header changes and reopens the header.
    void Cancela();
    // Reopens the list of products to distribute.
    void Atualiza();

    // Field exits; false when the value was refused (already said).
    virtual bool edtClienteExit();
    void edtCondicaoExit();
    virtual void edtDistribuicaoExit();
    virtual void b_executaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_desfazClick();
    using TF_Single_Form::B_SairClick;
    void B_SairClick();
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    // The remaining quantities of the order by product, as "A Distribuir"
    // lists them; with a product code only that product's row.
    static QString SqlADistribuir(bool porCodigo);
    // The condition that customer C is not blocked: the latest entry of its
    // block history (latest day, then highest id) is not a block.
    static QString SqlClienteNaoBloqueado();

protected:
    virtual void Pesquisa(QLineEdit* campo);
    void abreCabecalho();
    void abreItens(double distribuicao);
    bool VerificaItens();
    bool carregaDistribuicaoDoCliente();
    void mostraCondicao(const QVariant& sequencial);
    void editaCabecalho();
    // The header is saved: post, write and reopen in a unit of work of its own.
    void gravaCabecalho();
    // The condition's SEQUENCIAL for the code typed (null when unknown).
    QVariant condicaoDigitada() const;
    void avisoSemCliente();
    // Runs the window's search and the field's exit on the chosen value.
    void abrePesquisa(QLineEdit* campo, const QString& sql, int padrao);

    QFormLayout* campos_ = nullptr;
    QWidget* linhaDistribuicao_ = nullptr;
    QString mensagemSemCliente_ = QStringLiteral("Por favor Informe um cliente!");
    bool condicaoExigeCliente_ = true;
    bool enterNaDistribuicao_ = true;

private:
    void montaTela();
    void configuraConsultas(const QString& sqlProdutos);
    double romaneio_ = 0;
};

// Makes the billing window's distribute button open this window for a load.
void RegistraDistribuicaoMarchantShipping();

} // namespace zelta
