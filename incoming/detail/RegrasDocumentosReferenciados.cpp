// The storage rules of a reference of an earlier incoming invoice, on the
// shared checks.
#include "incoming/detail/RegrasDocumentosReferenciados.h"

#include "platform/db/DataSet.h"
#include "platform/db/Values.h"

namespace zelta::detalhe_entrada {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// Text made only of spaces counts as empty, the same as null.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QVariant valor(const db::DataSet& linha, const char* nome) {
    const db::Field* f = linha.findField(S(nome));
    return f ? f->value() : QVariant();
}

// A column the row lacks is skipped without a word, so the rules below also run over a dataset
// that selects fewer fields.
void escreve(db::DataSet& linha, const char* nome, const QVariant& v) {
    if (db::Field* f = linha.findField(S(nome))) f->setValue(v);
}

const char* const kJaRelacionado = "Documento já relacionado!";

// The incoming page: a note typed or held, found by its values when none is
// held, not referred to yet by a new row.
RecusaDocumento regrasNotaEntrada(db::DataSet& linha, DialogoDocumento& dialogo, const NotaDocumentos& nota) {
    if (dialogo.numeroNota.trimmed().isEmpty() && dialogo.notaEntrada.isNull())
        return {S("Operação não permitida! Uma nota de entrada deve ser informada!")};
    if (dialogo.notaEntrada.isNull()) {
        const LocalizacaoNota n = LocalizaNotaDigitada(TipoNota::Entrada, linha, nota.nota);
        if (n.recusa) return n.recusa;
        // The key found is kept in the dialog, so the duplicate test and the write below work the
        // same for a typed note and for a held one.
        dialogo.notaEntrada = n.chave;
    }
    // Only an inserted row is tested for a duplicate and given its related note; an edited one
    // keeps the related note it already has.
    const bool nova = linha.state() == db::State::Insert;
    if (nova && DocumentoJaRelacionado(nota.nota, TipoNota::Entrada, dialogo.notaEntrada)) return {S(kJaRelacionado)};
    escreve(linha, "TIPO", S("E"));
    if (nova) escreve(linha, "NOTA_ENTRADA_RELACIONADA", dialogo.notaEntrada);
    escreve(linha, "NOTA_SAIDA_RELACIONADA", 0);
    return {};
}

// The outgoing page: a load alone writes its notes; a note is found, not
// referred to yet, and, for freight, in no other freight invoice.
RecusaDocumento regrasNotaSaida(db::DataSet& linha, DialogoDocumento& dialogo, const NotaDocumentos& nota) {
    // The note number decides the path: when both a load and a number are given, the number wins
    // and the load is not expanded.
    const bool semNota = dialogo.numeroNota.trimmed().isEmpty();
    if (dialogo.romaneio.trimmed().isEmpty() && semNota)
        return {S("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!")};
    if (semNota) {
        const QList<NotaRomaneio> notas = NotasDisponiveisRomaneio(dialogo.romaneio.trimmed(), nota.nota, nota.frete);
        if (notas.isEmpty()) return {S("Não existem notas disponíveis para o romaneio informado!")};
        InsereNotasRomaneio(nota.nota, notas);
        // Set once the load's notes are written. This path leaves TIPO and the related notes of
        // `linha` untouched, since the row itself stands for no note.
        dialogo.romaneioExpandido = true;
    } else {
        if (dialogo.notaSaida.isNull()) {
            const LocalizacaoNota n = LocalizaNotaDigitada(TipoNota::Saida, linha, nota.nota);
            if (n.recusa) return n.recusa;
            dialogo.notaSaida = n.chave;
        }
        if (DocumentoJaRelacionado(nota.nota, TipoNota::Saida, dialogo.notaSaida)) return {S(kJaRelacionado)};
        escreve(linha, "TIPO", S("S"));
        escreve(linha, "NOTA_SAIDA_RELACIONADA", dialogo.notaSaida);
        escreve(linha, "NOTA_ENTRADA_RELACIONADA", 0);
    }
    // Read back from the row, not from the dialog: after an expanded load nothing here has put a
    // note in it, so a row still at 0 skips the freight test. The load's notes were already listed
    // with `nota.frete`.
    const QVariant notaSaida = valor(linha, "NOTA_SAIDA_RELACIONADA");
    if (nota.frete && db::values::toInteger(notaSaida) != 0) return RecusaNotaSaidaFrete(notaSaida, nota.nota);
    return {};
}

} // namespace

RecusaDocumento RegrasDocumentoReferenciado(db::DataSet& linha, DialogoDocumento& dialogo, const NotaDocumentos& nota) {
    // The parent key goes in before the page's rules, so the row carries it even when a refusal
    // follows.
    escreve(linha, "SEQUENCIAL_NOTA_ENTRADA", nota.nota);
    RecusaDocumento r;
    switch (dialogo.pagina) {
    case PaginaDocumento::Cte:
        if (dialogo.cte.trimmed().isEmpty()) return {S("Operação não permitida! CTe não informado!")};
        break;
    case PaginaDocumento::NotaEntrada:
        r = regrasNotaEntrada(linha, dialogo, nota);
        break;
    case PaginaDocumento::NotaSaida:
        r = regrasNotaSaida(linha, dialogo, nota);
        break;
    // RecebimentoGado and NotaProdutor both land here. TIPO becomes "R" just when the row holds a
    // producer note's id; otherwise the three fields stay as they were.
    default:
        if (!vazio(valor(linha, "ID_NOTA_FISCAL_PRODUTOR"))) {
            escreve(linha, "TIPO", S("R"));
            escreve(linha, "NOTA_ENTRADA_RELACIONADA", 0);
            escreve(linha, "NOTA_SAIDA_RELACIONADA", 0);
        }
    }
    if (r) return r;
    // The rules from here on do not depend on the page, so they wait until the page's own have
    // passed.
    if (nota.rateioManual) {
        const core::Money rateio = db::values::toMoney(valor(linha, "VALOR_RATEIO"));
        if (rateio == core::Money())
            return {S("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório "
                      "preencher o Valor de Rateio!"),
                    true};
        if (auto acima = RecusaRateio(nota.nota, valor(linha, "ID_NOTA_ENTRADA_DOCUMENTOS"), rateio, nota.valorTotal)) return acima;
    }
    // Where the documents are not producer notes, the row must not keep a rural property or
    // document model, so both go to null and the typed-note check is skipped.
    if (nota.tipoDocumentos != QLatin1String("NP")) {
        escreve(linha, "NP_ID_PROPRIEDADE_RURAL", QVariant());
        escreve(linha, "NP_MODELO_DOCUMENTO_FISCAL", QVariant());
        return {};
    }
    return VerificaNotaProdutorDigitada(linha, dialogo.emissao);
}

} // namespace zelta::detalhe_entrada
