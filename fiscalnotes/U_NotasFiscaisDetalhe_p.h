#pragma once
// Private to the U_NotasFiscaisDetalhe unit: its SQL texts and two helpers of its parts.

#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QString>

namespace zelta::notasfiscaisdetalhe {

extern const char* const kSqlGravaNota;
extern const char* const kSqlVersaoXml;
extern const char* const kSqlUtilizaNfe;
extern const char* const kSqlArquivoTexto;
extern const char* const kSqlAlteraValorNota;
extern const char* const kSqlRelacionamentoEntidade;
extern const char* const kSqlCategoria;
extern const char* const kSqlModalidadeFrete;
extern const char* const kSqlTotais;
extern const char* const kSqlDesconto;
extern const char* const kSqlGravaDesconto;
extern const char* const kSqlTributacao;
extern const char* const kSqlAlteraTributacao;
extern const char* const kSqlInsereTributacao;
extern const char* const kSqlExcluiTributacao;
extern const char* const kSqlImpostoSaida;
extern const char* const kSqlDocumentos;
// The billed items: the standard query (batches weigh the item) or the one
// of FRIG and SOAP companies (every item once, with its own quantity).
QString sqlItemSaida(bool unica);
extern const char* const kSqlGravaItemSaida;
extern const char* const kSqlItemServico;
extern const char* const kSqlGravaItemServico;
extern const char* const kSqlItemDevolucao;
extern const char* const kSqlGravaItemDevolucao;
extern const char* const kSqlItemGado;
extern const char* const kSqlGravaItemGado;
extern const char* const kSqlServicoDoGado;
extern const char* const kSqlGravaServicoDoGado;
extern const char* const kSqlValidarUNMedida;
extern const char* const kSqlUF;
extern const char* const kSqlNaturezaSaida;
extern const char* const kSqlNcm;
extern const char* const kSqlPauta;
extern const char* const kSqlPesosNota;
extern const char* const kSqlCalculaPesoB;
extern const char* const kSqlGeraTributacao;
extern const char* const kSqlValidarNota;
extern const char* const kSqlCalculoIcms;
extern const char* const kSqlPdv;
extern const char* const kSqlPesquisaCategoria;
extern const char* const kSqlPesquisaIndice;
extern const char* const kSqlPesquisaTransportadora;
extern const char* const kSqlPesquisaPdv;
extern const char* const kSqlPesquisaReferencia;
extern const char* const kSqlNotaPorNfe;
extern const char* const kSqlNotaReferencia;
extern const char* const kSqlPesquisaNatureza;
extern const char* const kSqlPesquisaImposto;

inline bool editando(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

// The silent end of a refused save, after its message.
[[noreturn]] inline void Recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtError) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    throw Abort();
}

} // namespace zelta::notasfiscaisdetalhe
