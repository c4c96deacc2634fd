#pragma once
#include "integration/partner-tms/soap/MultiCTeTabelas.h"

// The partner service's data contracts, one table per namespace group.
namespace zelta::multicte {

// Load details: operation and load types, vehicle models, drivers,
// multimodal transport, loadings (Embarcador.Carga and its MontagemCarga).
const GrupoContratos& grupoCargaDetalhe();
// People, companies, branches and places (Embarcador.Pessoas, .Localidade,
// .Filial, .Usuarios and the root namespace).
const GrupoContratos& grupoPessoas();
// Vehicles and logistics places (Embarcador.Frota, .Logistica).
const GrupoContratos& grupoFrota();
// Products, order changes and transport documents (Embarcador.Pedido,
// WebService.Pedido, WebService.Rest and WebService).
const GrupoContratos& grupoPedido();
// Loads as sent and queried, their orders, invoices, cancellation and
// situation (WebService.Carga).
const GrupoContratos& grupoCarga();
// Invoices, delivery receipts, NF-e tokens and documentation records
// (Embarcador.NFe, Embarcador.Documentos, WebService.NFe).
const GrupoContratos& grupoNotaFiscal();
// CT-e as the service returns them, and occurrences (WebService.CTe,
// WebService.Ocorrencia).
const GrupoContratos& grupoCTeRetorno();
// Freight values and components, ICMS and ISS, result centres, accounts and
// payment outcomes (Embarcador.Frete, .ICMS, .ISS, .Financeiro, .Produtos,
// .ConfiguracaoContabil, .Escrituracao).
const GrupoContratos& grupoFrete();
// Bookings of maritime or air transport and their integration's outcome
// (WebService.Carga), in the service's own field order.
const GrupoContratos& grupoBooking();
// A load's cancellation and the cancelled loads, order groupings with their
// route, pickup loadings, the load summary and yard steps (WebService.
// CargaCancelamento, .Carga.Agrupamento, .Carregamento.EncaixeRetira,
// .Carga.Resumo, .GestaoPatio).
const GrupoContratos& grupoCancelamentoAgrupamento();
// The modal details a CT-e nests, with their containers and documents
// (Embarcador.CTe).
const GrupoContratos& grupoModal();
// The CT-e as a load carries it and the CT-e endpoint sends it, with its
// documents, cargo, insurance and endorsements (Embarcador.CTe), the returned
// CT-e's observation (CTe) and the toll voucher (MDFe).
const GrupoContratos& grupoCTe();
// Correction letters, the invoicing and titles of CT-e and their endorsement
// renderings (WebService.CTe, the CT-e endpoint only).
const GrupoContratos& grupoCartaFatura();

} // namespace zelta::multicte
