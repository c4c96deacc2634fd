// The rules of a reference of an incoming invoice before it is stored, with
// every typed value bound.
#include "incoming/detail/RegrasDocumentosReferenciados.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <QRegularExpression>

namespace zelta::detalhe_entrada {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QVariant valor(const db::DataSet& linha, const char* nome) {
    const db::Field* f = linha.findField(S(nome));
    return f ? f->value() : QVariant();
}

QString texto(const db::DataSet& linha, const char* nome) { return valor(linha, nome).toString().trimmed(); }

void escreve(db::DataSet& linha, const char* nome, const QVariant& v) {
    if (db::Field* f = linha.findField(S(nome))) f->setValue(v);
}

core::Decimal decimal(const QVariant& v) { return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v); }

RecusaDocumento informa(const char* t) { return {S(t), ui::mtInformation}; }

QString soDigitos(QString t) { return t.remove(QRegularExpression(S("[^0-9]"))); }

const char* const kCanceladaOuDenegada = "Operação não permitida! Nota Fiscal Cancelada ou Denegada!";

// Incoming invoices of customers and of suppliers by number, series, species
// and, when given, the counterpart's CNPJ.
const char* const kNotasEntradaPorNumero =
    "SELECT /*PRG #1754*/ X.SEQUENCIAL_NOTA_ENTRADA, X.SITUACAO FROM (SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO, "
    "N.NUMERO_NOTA, N.SERIE, N.ESPECIE, C.CGC FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIN.CLIENTE C "
    "WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.CODIGO_FORNECEDOR IS NULL UNION ALL "
    "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO, N.NUMERO_NOTA, N.SERIE, N.ESPECIE, F.CGC "
    "FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) X "
    "WHERE TO_CHAR(X.NUMERO_NOTA) = :NUMERO AND NVL(X.SERIE, ' ') = NVL(:SERIE, ' ') "
    "AND NVL(X.ESPECIE, ' ') = NVL(:ESPECIE, ' ') AND (:CGC IS NULL OR X.CGC = :CGC)";

// Outgoing invoices by number; a criterion left empty takes every note that has the column.
const char* const kNotasSaidaPorNumero =
    "SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, S.SITUACAO FROM ZELTA_MAT.NOTA_SAIDA S "
    "WHERE TO_CHAR(S.NOTA_SAIDA) = :NUMERO AND S.SEQUENCIAL_ROMANEIO = NVL(:ROMANEIO, S.SEQUENCIAL_ROMANEIO) "
    "AND S.SERIE = NVL(:SERIE, S.SERIE) AND S.ESPECIE = NVL(:ESPECIE, S.ESPECIE)";

} // namespace

core::Decimal ValorPendenteRateio(const QVariant& nota) {
    const QVariant v = db::Query::scalar(
        S("SELECT /*PRG #1754*/ N.VALOR_TOTAL - NVL((SELECT SUM(NVL(D.VALOR_RATEIO, 0)) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D "
          "WHERE D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) FROM ZELTA_MAT.NOTA_ENTRADA N "
          "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
        {{S("NOTA"), nota}}, QVariant(), DataBaseName());
    const core::Decimal pendente = decimal(v);
    return pendente < core::Decimal() ? core::Decimal() : pendente;
}

std::optional<RecusaDocumento> RecusaRateioAcimaDaNota(const QVariant& nota, const QVariant& idDocumento,
                                                       const core::Decimal& valor, const core::Decimal& valorTotal) {
    const core::Decimal outros = decimal(db::Query::scalar(
        S("SELECT /*PRG #1754*/ NVL(SUM(NVL(VALOR_RATEIO, 0)), 0) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
          "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_NOTA_ENTRADA_DOCUMENTOS <> NVL(:ID, -1)"),
        {{S("NOTA"), nota}, {S("ID"), idDocumento}}, 0, DataBaseName()));
    const core::Decimal soma = outros + valor;
    if (!(valorTotal < soma)) return std::nullopt;
    return RecusaDocumento{S("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") + soma.toString() +
                               S(" ultrapassou o valor da nota Fiscal R$ ") + valorTotal.toString() +
                               S("! Por Favor Verifique!"),
                           ui::mtError};
}

NotaLocalizada LocalizaNota(bool entrada, const db::DataSet& linha, const QVariant& nota) {
    db::Query q(DataBaseName());
    const auto opcional = [&linha](const char* nome) {
        const QString t = texto(linha, nome);
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    if (entrada)
        q.open(S(kNotasEntradaPorNumero), {{S("NUMERO"), texto(linha, "NUMERO_DOCUMENTO")},
                                           {S("SERIE"), opcional("SERIE")},
                                           {S("ESPECIE"), opcional("ESPECIE")},
                                           {S("CGC"), opcional("CODIGO_FORNECEDOR")}});
    else
        q.open(S(kNotasSaidaPorNumero), {{S("NUMERO"), texto(linha, "NUMERO_DOCUMENTO")},
                                         {S("ROMANEIO"), opcional("SEQUENCIAL_ROMANEIO")},
                                         {S("SERIE"), opcional("SERIE")},
                                         {S("ESPECIE"), opcional("ESPECIE")}});
    const char* const tipo = entrada ? "entrada" : "saída";
    if (q.isEmpty())
        return {{}, RecusaDocumento{S("A nota de %1 informada não foi localizada. Por favor, verifique os dados!").arg(S(tipo)),
                                    ui::mtInformation}};
    if (q.recordCount() > 1)
        return {{},
                RecusaDocumento{S("Existe mais de uma nota de %1 cadastrada com os parametros informados. \r"
                                  "Por favor, localize a nota desejada pelo botão de pesquisa!")
                                    .arg(S(tipo)),
                                ui::mtInformation}};
    const QVariant chave = q.fields().first()->value();
    if (entrada && db::values::toInteger(chave) == db::values::toInteger(nota))
        return {{}, informa("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!")};
    const QString situacao = q.fieldByName(S("SITUACAO")).asString();
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) return {{}, informa(kCanceladaOuDenegada)};
    return {chave, std::nullopt};
}

std::optional<RecusaDocumento> RecusaNotaJaRelacionada(bool entrada, const QVariant& nota, const QVariant& chave) {
    const QString coluna = entrada ? S("NOTA_ENTRADA_RELACIONADA") : S("NOTA_SAIDA_RELACIONADA");
    const int linhas = db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ") +
                                             coluna + S(" = :CHAVE"),
                                         {{S("NOTA"), nota}, {S("CHAVE"), chave}}, 0, DataBaseName())
                           .toInt();
    if (linhas == 0) return std::nullopt;
    return informa("Documento já relacionado!");
}

std::optional<RecusaDocumento> RecusaFreteExclusivo(const QVariant& nota, const QVariant& notaSaida) {
    if (db::values::toInteger(notaSaida) == 0) return std::nullopt;
    db::Query q(DataBaseName());
    q.open(S("SELECT /*PRG #1754*/ N.ESPECIE, N.NUMERO_NOTA, N.SERIE, N.DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D, "
             "ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CT WHERE D.NOTA_SAIDA_RELACIONADA = :NOTA_SAIDA "
             "AND D.TIPO = 'S' AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA "
             "AND CT.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND CT.FRETE = 1 ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"),
           {{S("NOTA_SAIDA"), notaSaida}, {S("NOTA"), nota}});
    if (q.isEmpty()) return std::nullopt;
    return RecusaDocumento{
        S("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo referenciada no "
          "documento ") +
            q.fieldByName(S("ESPECIE")).asString() + S("-") + q.fieldByName(S("NUMERO_NOTA")).asString() + S("-") +
            q.fieldByName(S("SERIE")).asString() + S(" do dia ") +
            q.fieldByName(S("DATA_ENTRADA")).asDateTime().date().toString(S("dd/MM/yyyy")) + S("!"),
        ui::mtInformation};
}

std::optional<DocumentoPropriedade> DocumentoPropriedadeRural(const QVariant& propriedade) {
    db::Query q(DataBaseName());
    q.open(S("SELECT /*PRG #1754*/ ES.CODIGO_ORGAO_SEFAZ, PR.CNPJ_PROPRIEDADE, PE.ID_PECUARISTA, PE.POSSUI_CNPJ, PE.CPF_CNPJ, "
             "PE.CNPJ, E.CPF_CNPJ CPF_CNPJ_ENTIDADE FROM ZELTA_PEC.PROPRIEDADE_RURAL PR "
             "JOIN ZELTA_FIN.CEP C ON C.CEP = PR.CEP JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE "
             "JOIN ZELTA_MAT.ESTADO ES ON ES.UF = CI.UF LEFT JOIN ZELTA_PEC.PECUARISTA PE ON PE.ID_PECUARISTA = PR.ID_PECUARISTA "
             "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE WHERE PR.ID_PROPRIEDADE_RURAL = :PROPRIEDADE"),
           {{S("PROPRIEDADE"), propriedade}});
    if (q.isEmpty()) return std::nullopt;
    const auto digitos = [&q](const char* nome) { return soDigitos(q.fieldByName(S(nome)).asString()); };
    DocumentoPropriedade d{int(q.fieldByName(S("CODIGO_ORGAO_SEFAZ")).asInteger()), digitos("CNPJ_PROPRIEDADE")};
    if (d.documento.isEmpty() && !q.fieldByName(S("ID_PECUARISTA")).isNull())
        d.documento = q.fieldByName(S("POSSUI_CNPJ")).asInteger() == 0 ? digitos("CPF_CNPJ") : digitos("CNPJ");
    if (d.documento.isEmpty()) d.documento = digitos("CPF_CNPJ_ENTIDADE");
    return d;
}

std::optional<RecusaDocumento> RecusaNotaProdutor(db::DataSet& linha, const QDate& emissao) {
    const int doPecuarista =
        db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_PEC.PROPRIEDADE_RURAL P, ZELTA_VEN.ENTIDADE E, "
                            "ZELTA_VEN.RELACIONAMENTO_ENTIDADE RE, ZELTA_VEN.TIPO_ENTIDADE TE WHERE P.ID_PROPRIEDADE_RURAL = "
                            ":PROPRIEDADE AND E.ID_ENTIDADE = P.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :ENTIDADE "
                            "AND RE.ID_ENTIDADE = E.ID_ENTIDADE AND TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE "
                            "AND TE.CODIGO_TIPO_ENTIDADE = 5"),
                          {{S("PROPRIEDADE"), valor(linha, "NP_ID_PROPRIEDADE_RURAL")},
                           {S("ENTIDADE"), valor(linha, "CODIGO_ENTIDADE")}},
                          0, DataBaseName())
            .toInt();
    if (doPecuarista == 0) {
        escreve(linha, "NP_ID_PROPRIEDADE_RURAL", QVariant());
        return informa("Propriedade Rural inválida para o Pecuarista informado ! ");
    }
    static const struct {
        const char* campo;
        const char* mensagem;
    } kObrigatorios[] = {{"NP_MODELO_DOCUMENTO_FISCAL", "O modelo do documento fiscal deve ser informado ! "},
                         {"ESPECIE", "A Espécie deve ser informada ! "},
                         {"NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! "},
                         {"SERIE", "A Série deve ser informada ! "},
                         {"CODIGO_ENTIDADE", "O Pecuarista deve ser informado ! "},
                         {"NP_ID_PROPRIEDADE_RURAL", "A Propriedade Rural deve ser informada ! "},
                         {"DATA_EMISSAO", "A Data de Emissão deve ser informada ! "}};
    for (const auto& o : kObrigatorios)
        if (vazio(valor(linha, o.campo))) return informa(o.mensagem);
    if (texto(linha, "ESPECIE") != QLatin1String("NFe")) return std::nullopt;
    const QString chave = texto(linha, "CHAVE_ACESSO");
    if (chave.isEmpty()) return informa("A chave de acesso deve ser informada quando espécie for NFe! ");
    const DocumentoPropriedade d = DocumentoPropriedadeRural(valor(linha, "NP_ID_PROPRIEDADE_RURAL")).value_or(DocumentoPropriedade{});
    // A rancher's CPF travels in the key's 14 places with leading zeros.
    const QString naChave = chave.mid(6, 14);
    const QString esperado = d.documento.size() == 11 ? d.documento.rightJustified(14, u'0') : d.documento;
    if (naChave != esperado)
        return RecusaDocumento{S("O CNPJ ") + naChave +
                                   S(" informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
                                     "Entidade ") +
                                   d.documento + S(" !"),
                               ui::mtError};
    const QString divergencias = ValidaChaveAcesso(chave, d.orgaoSefaz, d.documento, emissao, 55, texto(linha, "SERIE").toInt(),
                                                   texto(linha, "NUMERO_DOCUMENTO").toLongLong());
    if (divergencias.isEmpty()) return std::nullopt;
    return RecusaDocumento{divergencias, ui::mtError};
}

namespace {

// The incoming page: a note typed or held, found by its values when none is
// held, not referred to yet by a new row.
std::optional<RecusaDocumento> regrasNotaEntrada(db::DataSet& linha, DialogoDocumento& dialogo, const NotaDocumentos& nota) {
    if (dialogo.numeroNota.trimmed().isEmpty() && dialogo.notaEntrada.isNull())
        return informa("Operação não permitida! Uma nota de entrada deve ser informada!");
    if (dialogo.notaEntrada.isNull()) {
        const NotaLocalizada n = LocalizaNota(true, linha, nota.nota);
        if (n.recusa) return n.recusa;
        dialogo.notaEntrada = n.chave;
    }
    const bool nova = linha.state() == db::State::Insert;
    if (nova)
        if (auto r = RecusaNotaJaRelacionada(true, nota.nota, dialogo.notaEntrada)) return r;
    escreve(linha, "TIPO", S("E"));
    if (nova) escreve(linha, "NOTA_ENTRADA_RELACIONADA", dialogo.notaEntrada);
    escreve(linha, "NOTA_SAIDA_RELACIONADA", 0);
    return std::nullopt;
}

// The outgoing page: a load alone writes its notes; a note is found, not
// referred to yet, and, for freight, in no other freight invoice.
std::optional<RecusaDocumento> regrasNotaSaida(db::DataSet& linha, DialogoDocumento& dialogo, const NotaDocumentos& nota) {
    const bool semNota = dialogo.numeroNota.trimmed().isEmpty();
    if (dialogo.romaneio.trimmed().isEmpty() && semNota)
        return informa("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
    if (semNota) {
        const QList<NotaRomaneio> notas = NotasDisponiveisRomaneio(dialogo.romaneio.trimmed(), nota.nota, nota.frete);
        if (notas.isEmpty()) return informa("Não existem notas disponíveis para o romaneio informado!");
        InsereNotasRomaneio(nota.nota, notas);
        dialogo.romaneioExpandido = true;
    } else {
        if (dialogo.notaSaida.isNull()) {
            const NotaLocalizada n = LocalizaNota(false, linha, nota.nota);
            if (n.recusa) return n.recusa;
            dialogo.notaSaida = n.chave;
        }
        if (auto r = RecusaNotaJaRelacionada(false, nota.nota, dialogo.notaSaida)) return r;
        escreve(linha, "TIPO", S("S"));
        escreve(linha, "NOTA_SAIDA_RELACIONADA", dialogo.notaSaida);
        escreve(linha, "NOTA_ENTRADA_RELACIONADA", 0);
    }
    if (nota.frete) return RecusaFreteExclusivo(nota.nota, valor(linha, "NOTA_SAIDA_RELACIONADA"));
    return std::nullopt;
}

} // namespace

std::optional<RecusaDocumento> RegrasDocumentoReferenciado(db::DataSet& linha, DialogoDocumento& dialogo,
                                                           const NotaDocumentos& nota) {
    escreve(linha, "SEQUENCIAL_NOTA_ENTRADA", nota.nota);
    std::optional<RecusaDocumento> r;
    switch (dialogo.pagina) {
    case PaginaDocumento::Cte:
        if (dialogo.cte.trimmed().isEmpty()) return informa("Operação não permitida! CTe não informado!");
        break;
    case PaginaDocumento::NotaEntrada:
        r = regrasNotaEntrada(linha, dialogo, nota);
        break;
    case PaginaDocumento::NotaSaida:
        r = regrasNotaSaida(linha, dialogo, nota);
        break;
    default:
        if (!vazio(valor(linha, "ID_NOTA_FISCAL_PRODUTOR"))) {
            escreve(linha, "TIPO", S("R"));
            escreve(linha, "NOTA_ENTRADA_RELACIONADA", 0);
            escreve(linha, "NOTA_SAIDA_RELACIONADA", 0);
        }
    }
    if (r) return r;
    if (nota.rateioManual) {
        const core::Decimal rateio = decimal(valor(linha, "VALOR_RATEIO"));
        if (rateio.isZero())
            return RecusaDocumento{S("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos "
                                     "referenciados é obrigatório preencher o Valor de Rateio!"),
                                   ui::mtError};
        if (auto acima = RecusaRateioAcimaDaNota(nota.nota, valor(linha, "ID_NOTA_ENTRADA_DOCUMENTOS"), rateio, nota.valorTotal))
            return acima;
    }
    if (nota.tipoDocumentos != QLatin1String("NP")) {
        escreve(linha, "NP_ID_PROPRIEDADE_RURAL", QVariant());
        escreve(linha, "NP_MODELO_DOCUMENTO_FISCAL", QVariant());
        return std::nullopt;
    }
    return RecusaNotaProdutor(linha, dialogo.emissao);
}

} // namespace zelta::detalhe_entrada
