#pragma once
// Whether each hook billing's windows call is answered: the windows of
// shipping, invoices and integration that billing opens, and what a library's
// own block installs for it. Read by the folder's start-up table.

namespace zelta {

bool VerificaPesoInstalada();
bool ConsultaPedidosInstalada();
bool AbreConsultaPedidosInstalada();
bool ExportadorDanfeInstalado();
bool FaturamentoAntecipadoContainerInstalado();
bool GeraNotaSaidaInstalada();
bool MonitoramentoViagensInstalado();
bool MultiCTeInstalado();
bool DetalhePedidosRomaneioInstalado();
bool EdicaoPedidoInstalada();
bool AgruparRomaneiosInstalado();
bool DetalheRomaneioInstalado();
bool DistribuicaoMarchantInstalada();
bool DistribuicaoMarchantPesoInstalada();
bool GeracaoNFeNotasFaturadasInstalada();

} // namespace zelta
