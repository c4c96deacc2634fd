#pragma once
// Private to the two load assembly windows: the statements they share and
// the variants of their pending-order list.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace zelta::romaneio {

// Which window a statement is for: the load assembly window or its
// loading-order twin, whose texts carry their own tag and rules.
enum class Janela { Romaneio, Carregamento };

// The pending orders: grouped by sales team or region, with the delivery-date
// filter or without (then the emission period follows :FILTRAR_DATA in the
// load assembly window; the twin always filters it).
struct VariantePendentes {
    bool regiao = false;
    bool filtroEntrega = false;
};
QString SqlPedidosPendentes(Janela janela, VariantePendentes variante);
// The orders of one load, in loading order (:CODIGO_EMPRESA, :ROMANEIO).
QString SqlPedidoRomaneio(Janela janela);
// The load's weight in kg (:ROMANEIO).
QString SqlPesoRomaneio(Janela janela);

// Runs one statement on the library's session with its values bound.
void Executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores);
// Marks the load sent with the clerk's observations: `sql` requires it still unsent
// (:romaneio, :observacoes); one another session sent meanwhile is told as changed.
void EnviaRomaneio(const QString& sql, double romaneio, const QString& observacoes);

extern const char* const kSqlOrdemCarregamento;
extern const char* const kSqlMarchant;
extern const char* const kSqlInverteOrdem;
extern const char* const kSqlVerificaRoteirizacao;
extern const char* const kSqlMaiorOrdem;
extern const char* const kSqlRomaneiosAbertos;
extern const char* const kSqlObjetoCustoPedido;
extern const char* const kSqlFretePadrao;
extern const char* const kSqlInsereRomaneio;
extern const char* const kSqlPermiteAlterarIntegrado;
extern const char* const kSqlMeusRomaneios;
extern const char* const kSqlUtilizaOrdemEntrega;
extern const char* const kSqlDeletaRomaneioVazio;
extern const char* const kSqlFiltrarPorPedido;

} // namespace zelta::romaneio
