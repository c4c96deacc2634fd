#pragma once
// What the neighbours of the billing window reach without its class: the
// export that opens it, the makers of the windows it opens (registered by the
// libraries that carry them), and the small rules its tabs share.
#include "platform/core/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace zelta::ui {
class Form;
}

namespace zelta {

// The period entries of the billing and MDF-e tabs, in combo order.
enum class TPeriodo { Hoje, Ontem, EstaSemana, SemanaPassada, EsteMes, MesPassado, Personalizado };
// The first and last day of a period entry for the day `hoje`; weeks start on
// Monday. The custom entry answers an invalid pair (its dates are typed).
std::pair<QDate, QDate> DatasDoPeriodo(TPeriodo periodo, const QDate& hoje);

// Whether a text is an NF-e access key as a file may be named by: 44 digits.
bool ChaveAcessoValida(const QString& chave);
// An NF-e's XML as the export writes it: UTF-8, every line (the last too) ended by CR LF.
QByteArray XmlComQuebrasCRLF(const QString& xml);

// What the consultation's DANFE export needs of the company's NF-e
// component: its templates folder, and the DANFE of a stored XML written as
// a PDF file (batch text, XML, 0, file, 1, model file, as the component
// takes them). A failure raises.
class ExportadorDanfe {
public:
    virtual ~ExportadorDanfe() = default;
    virtual QString DiretorioTemplates() const = 0;
    virtual void ExportarDanfe(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                               int copias, const QString& modelo) = 0;
    // The DANFE of a cancelled note, every sheet under the cancelled mark.
    virtual void ExportarDanfeCancelada(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                                        int copias, const QString& modelo) = 0;
};
// The component of a company; the library that carries the fiscal-document
// components registers its maker. Until one is registered the DANFE button
// says the operation is not available yet.
using CriaExportadorDanfe = std::function<std::unique_ptr<ExportadorDanfe>(int empresa)>;
void RegistraExportadorDanfe(CriaExportadorDanfe cria);

// The scale tolerance: D above the maximum or below minus the minimum is
// out; a D on either bound is within.
bool PesoForaTolerancia(const core::Decimal& diferenca, const core::Decimal& maximo, const core::Decimal& minimo);

// The windows of the weighing check that billing opens; they live in the
// shipping library, which registers their makers here.
using CriaJanelaFaturamento = ui::Form* (*)(QWidget* owner);
// "Verificação de Pesos": modal result OK when the divergence was released.
void RegistraVerificaPeso(CriaJanelaFaturamento cria);
// "Pedidos": the orders of the current load, billed from there.
void RegistraConsultaPedidos(CriaJanelaFaturamento cria);
CriaJanelaFaturamento ConsultaPedidosRegistrada();
// Opens the orders form's list for a load.
using AbreConsultaPedidos = void (*)(ui::Form* janela, double romaneio);
void RegistraAbreConsultaPedidos(AbreConsultaPedidos abre);
AbreConsultaPedidos AbreConsultaPedidosRegistrada();
// The customer tax-registry check of a load, the advance invoice choice of a
// container load, and the merchant invoices' generation.
void RegistraConsultaClienteSefaz(CriaJanelaFaturamento cria);
void RegistraFaturamentoAntecipadoContainer(CriaJanelaFaturamento cria);
// "Pe&didos": the orders of a load (and of the loads it is master of), their
// list open; "&Agrupar": the grouping of the loads under key 14. The shipping
// library registers both; until then each button says it is not available.
using CriaJanelaCarga = ui::Form* (*)(QWidget* owner, double romaneio);
void RegistraDetalhePedidosRomaneio(CriaJanelaCarga cria);
void RegistraAgruparRomaneios(CriaJanelaFaturamento cria);
void RegistraGeraNotaSaida(CriaJanelaFaturamento cria);

// The order windows' "Editar Pedido" of one order (company, order, emission
// day): false when the order is not listed. The orders library registers it.
using EditaPedidoFaturamento = bool (*)(double empresa, double pedido, const QDate& emissao);
void RegistraEdicaoPedido(EditaPedidoFaturamento edita);

// Windows of one load that come from other subsystems: trip monitoring
// ("Integração Monioramento de Viagem", `formaFaturamento` for the layout "X")
// and the partner transport-management window "Multi CTe".
using CriaJanelaRomaneio = ui::Form* (*)(QWidget* owner, double empresa, double romaneio, bool formaFaturamento);
void RegistraMonitoramentoViagens(CriaJanelaRomaneio cria);
void RegistraMultiCTe(CriaJanelaRomaneio cria);
// The merchant-distribution windows of a load (by quantity, by weight), shown
// modally by the billing window and freed after; until one is registered the
// button says the operation is not available yet.
using CriaDistribuicaoMarchant = ui::Form* (*)(QWidget* owner, double romaneio);
void RegistraDistribuicaoMarchant(CriaDistribuicaoMarchant cria);
void RegistraDistribuicaoMarchantPeso(CriaDistribuicaoMarchant cria);

// The work of the export executa_faturamento: creates the window as an
// application form into F_Faturamento and shows it (modally: behind the
// server-clock guard, freed afterwards).
void ExecutaFaturamento(bool modal);

} // namespace zelta
