#pragma once
// "Gera Nota Fiscal" for a load whose goods are distributed by hand: the
// clerk makes one outgoing invoice after another for the merchants of the
// load, adding the load's products until its quantities are used up. Each
// item takes its weight from the load's weighed boxes, which it claims in
// its own save. Closing computes the last invoice's taxes, deletes the
// invoices left without items and undoes the load's billing when none is left.
//
// Billing's automatic merchant distribution keeps its own window of the same
// caption (billing/U_Gera_Nota_Saida.h); this one lives in its own namespace.
#include "frame/C_DetailGrid2.h"
#include "frame/C_Form.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class QLabel;

namespace zelta::ui {
class DataGrid;
class DateEdit;
class DBEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta::distribuicao {

// What the window takes from billing: the current load, billing's date and
// selected company, and how to tell billing the load was distributed.
struct CargaFaturamento {
    double sequencial_romaneio = 0;
    double codigo_empresa = 0;
    QString distribuir;
    double sequencial_transportadora = 0;
    QDate data_faturamento;
    double empresa_selecionada = 0;
    std::function<void()> marcaDistribuido;
};
// The billing window's current load (an empty load when billing is not open).
CargaFaturamento CargaDoFaturamento();
// Load `romaneio` as stored, billed on `data` by its own company.
CargaFaturamento CargaDoRomaneio(double romaneio, const QDate& data);

// The invoice number, species and series of a new invoice of the load.
struct NumeroNota {
    qint64 provisorio = 0; // the paper form's number, shown first
    qint64 nota = 0;
    QString especie, serie;
};
// Numbers a new invoice of company `empresa` whose first order category is
// `categoria`: NF-e in production takes the company's NF-e number (or the
// category's own range for a document without fiscal validity); otherwise
// the provisional paper number. A failing query propagates.
NumeroNota NumeraNota(double empresa, double categoria, int utilizaNfe, int tipoAmbiente);

// Claims `lotes` (box ids) for item `item`, each only while still free
// (DISTRIBUIDO 0 and no item). Runs inside the caller's transaction; throws
// when another clerk took one of them since they were read, so the caller's
// save rolls back and no box is ever distributed twice.
void MarcaLotesDistribuidos(const QList<double>& lotes, double item);
// Frees the boxes of item `item`.
void LiberaLotes(double item);

// How closing the window ends.
enum class Encerramento { Fecha, FaturamentoDesfeito, NotasInsuficientes };
// Deletes the load's invoices without items and, when none is left, undoes
// the load's billing, all in one transaction. Fewer invoices than orders
// keep the window open (the deletions stay).
Encerramento EncerraDistribuicao(double romaneio);

class TF_Gera_Nota_Saida;

// "Detalhes do Produto": one item of the invoice being filled.
class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Gera_Nota_Saida_Produto(TF_Gera_Nota_Saida* gera);

    bool sair = false;
    db::Query Q_Produto, Q_Produto_Nota, Q_ValorPauta;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr;
    ui::SpeedButton* b_produto = nullptr;

    void FormShow(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    void DBEdit1Exit();
    void b_produtoClick();
    // VALOR_TOTAL of the item: unit price x weight (or quantity for unit items), half to even.
    void Valor_Total();
    void marcarLotesDistribuidos(bool exclusao);
    // Opens Q_Produto and Q_Produto_Nota for a product code of the load.
    void AbreProduto(const QString& codigo);

private:
    TF_Gera_Nota_Saida* gera_;
};

class TF_Gera_Nota_Saida : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Gera_Nota_Saida(QWidget* owner, CargaFaturamento carga);

    CargaFaturamento carga;
    double nota_saida = 0;
    // Whether the clerk made an invoice here: a window left untouched closes without asking.
    bool gerouNota = false;
    double item_saida = 0;
    double item_saida_produto = 0;
    core::Decimal peso_bruto, peso_liquido;
    int utiliza_nfe = 0, tipo_ambiente = 0;
    // The boxes the item being saved takes (the working batch query's rows).
    QList<double> lotes_item;

    db::Query Q_Pedido, Q_Item_Pedido, Q_Item_Saida, Q_Peso_Romaneio, Q_Totais;
    db::UpdateSQL Upd_Item_Saida{QStringLiteral("Upd_Item_Saida")};
    db::DataSource DS_Item_Pedido{QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido};
    db::DataSource DS_Item_Saida{QStringLiteral("DS_Item_Saida"), &Q_Item_Saida};

    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;
    QLabel *Label4 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *LabelPeso = nullptr, *LabelTotais = nullptr;
    ui::DateEdit *DataEmissao = nullptr, *DataSaida = nullptr;
    QCheckBox* CheckBoxPauta = nullptr;
    ui::SpeedButton *b_cliente = nullptr, *b_categoria = nullptr, *b_executa = nullptr, *SpeedButton1 = nullptr,
                    *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *b_Detalhe = nullptr;
    ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void Edit2Exit();
    void Edit3Exit();
    void b_clienteClick();
    void b_categoriaClick();
    void b_executaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void b_DetalheClick();
    void AtivaQuery();
    void Atualiza_Totais();
    void Atualiza_Pesos();

    bool cargaDistribuir() const { return carga.distribuir == QLatin1String("C"); }
    // The item's save checks and weights (the invoice items' BeforePost).
    void Q_Item_SaidaBeforePost(db::DataSet& d);

private:
    void Tributacao();
    void LimpaCabecalho();
    void CalculaPesos(db::DataSet& item, core::Decimal& bruto, core::Decimal& embalagem);
    void Q_Item_SaidaNewRecord(db::DataSet& d);
    void ComDialogoProduto(const std::function<void(TF_Gera_Nota_Saida_Produto&)>& acao);
    TF_Gera_Nota_Saida_Produto* produto_ = nullptr;
    friend class TF_Gera_Nota_Saida_Produto;
};

} // namespace zelta::distribuicao
