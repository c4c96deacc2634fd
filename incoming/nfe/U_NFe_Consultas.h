#pragma once
// The queries the NF-e generation run reads billed notes through. Every
// column is named after the layout field it fills and comes out formatted.
#include <QString>

namespace zelta::nfe {

// Header of the notes under ZELTA.CLAUSULA_IN key 1, by note number.
const QString& sqlNotaFaturamento();
// Items of one note (:SEQUENCIAL_NOTA), one row per lot of a weighed item.
const QString& sqlItensFaturamento();
// Receivable instalments of one note (:NFAT, :SEQUENCIAL_NOTA).
const QString& sqlTitulos();
// Additional texts of one note (:SEQUENCIAL_NOTA, :CODIGO_EMPRESA, :TPNF).
const QString& sqlInformacoesComplementares();
// Customer of a requested note (:SEQUENCIAL_NOTA), for the report of notes not generated.
const QString& sqlClienteNota();
// The company's NF-e parameters (:CODIGO_EMPRESA).
const QString& sqlParametrosNFe();
// Conference report: the notes under key 2, their items and instalments.
const QString& sqlRelatorio();
const QString& sqlRelatorioItens();
const QString& sqlRelatorioFatura();
// Stores a note's text record (:SEQUENCIAL_NOTA, :NFE), inserting or replacing it.
const QString& sqlGravaArquivoTexto();

} // namespace zelta::nfe
