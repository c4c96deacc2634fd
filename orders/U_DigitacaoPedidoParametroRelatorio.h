#pragma once
#include "frame/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/print/Report.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <memory>

namespace zelta {

class TF_DigitacaoPedido;

// "Impressão de Pedidos": prints or previews the orders the browser put under
// key 2 (its marker in Q_Pedidos), one block an order with its items, in the
// layout and page format chosen: "Venda" and "Distribuição" on laser pages,
// "Venda (Matricial)" on the 80-column dot-matrix printer, and model B when the
// company's parameters ask for it. The orders of a run are marked printed.
class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(TF_DigitacaoPedido* navegador);
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    enum Layout { Venda = 0, VendaMatricial = 1, Distribuicao = 2 };
    enum Formato { Continuo = 0, UmPorPagina = 1, DoisPorPagina = 2 };

    QLabel* Label2 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QButtonGroup Layouts, Formatos;
    QCheckBox* CheckBox2 = nullptr;

    db::Query Q_Pedidos;
    db::Query Q_ItemPedido;
    print::Report Report1, Report2, RepModeloB;
    print::RDprint RDprint1{QStringLiteral("RDprint1")};
    int vQtdePedidos = 0;

    int layout() const { return Layouts.checkedId(); }
    int formato() const { return Formatos.checkedId(); }
    void setLayout(int layout);
    void setFormato(int formato);

    void FormShow(QObject* sender) override;
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    void RadioGroup1Click();
    void RadioGroup2Click();
    // The dot-matrix block of the current order from line `S`; its items go on
    // from line 11 of a new page when the block is full.
    void ImprimePedidoMatricial(int& S);

private:
    void imprime(bool imprimir);
    void montaRelatorios();
    void abreItens(const QVariant& pedido);
    void marcaImpressos(const QList<QVariant>& pedidos);
    TF_DigitacaoPedido* navegador_;
    bool divergencia_ = false;
    bool somenteNaoImpressos_ = false;
    bool novaPaginaProxima_ = false;
    int linhaMatricial_ = 0;
    QMap<int, QString> usuarioPorPagina_; // the order of the dot-matrix run being printed
    std::unique_ptr<print::TablePipeline> pedidos_;
    std::unique_ptr<print::TablePipeline> itens_;
};

} // namespace zelta
