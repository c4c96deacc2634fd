// The homologation check of collection-account slip settings.
#include "receivables/U_HomologacaoBoleto.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_EdocImpressaoBoleto.h"

#include <QScopeGuard>
#include <array>
#include <utility>

namespace zelta {

namespace {

// The homologation row under check, shared by the helpers below instead of being passed along.
// CarregaHomologacaoBoleto fills it, VerificaChaveHomologacao adds the title and clears it at the
// end, and the comparing and writing helpers read it. There is one for the whole program, so two
// checks must not overlap.
THomologacaoBoleto gHomologacao;

// Stored in CAMPO_ALTERADO in place of a field label when the two keys differ in their number of
// parts; the old and new values then hold counts instead of settings.
const QString kAlteracaoQuantidade = QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE");

// Assigning a fresh object resets the whole structure, so a field added to it later is cleared
// too.
void LimpaHomologacaoBoleto() { gHomologacao = THomologacaoBoleto(); }

// A value's text, empty when the query has no row or no such column.
QString textoDe(const db::DataSet& d, const char* campo) {
    // A closed query, an empty result and an unknown column all give empty text. The part still
    // takes its place in the key, so the parts after it keep their position.
    if (!d.active() || d.isEmpty()) return QString();
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// Makes a value fit to stand between "|" separators; SeparaChaveHomologacao undoes it. The
// backslash has to be doubled first: the other way round, the backslash just put before a "|"
// would be doubled as well and the "|" would separate again. The value a|b\c becomes a\|b\\c.
QString escapa(QString valor) {
    valor.replace(u'\\', QStringLiteral("\\\\"));
    valor.replace(u'|', QStringLiteral("\\|"));
    return valor;
}

// Runs one statement that returns no rows, on a query of its own, so no parameters carry over from
// an earlier call. Binding is by name: each name in the list has to occur in the SQL.
void executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
}

// Loads the row for one account and species into gHomologacao. The reset comes first so that a
// pair without a row leaves Id_homologacao_boleto at its initial value, which
// VerificaChaveHomologacao takes as nothing to check. The title is not part of this row and is
// filled in by the caller.
void CarregaHomologacaoBoleto(double conta, double especie) {
    LimpaHomologacaoBoleto();
    db::Query q(DataBaseName());
    q.sql().setText(
        QStringLiteral("select hb.id_homologacao_boleto, hb.homologado, hb.chave_boleto, hb.data_chave_boleto,\n"
                       "       hb.usuario_chave_boleto, hb.versao_chave_boleto, hb.id_especie_cobranca,\n"
                       "       hb.sequencial_conta_corrente\n"
                       "  from zelta_fin.homologacao_boleto hb\n"
                       " where hb.id_especie_cobranca = :id_especie_cobranca\n"
                       "   and hb.sequencial_conta_corrente = :sequencial_conta_corrente"));
    q.paramByName(QStringLiteral("id_especie_cobranca")).setAsFloat(especie);
    q.paramByName(QStringLiteral("sequencial_conta_corrente")).setAsFloat(conta);
    q.open();
    if (q.isEmpty()) return;
    THomologacaoBoleto& h = gHomologacao;
    h.Id_homologacao_boleto = q.fieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO")).asFloat();
    h.Homologado = q.fieldByName(QStringLiteral("HOMOLOGADO")).asString();
    h.Chave_boleto = q.fieldByName(QStringLiteral("CHAVE_BOLETO")).asString();
    h.Data_chave_boleto = q.fieldByName(QStringLiteral("DATA_CHAVE_BOLETO")).asString();
    h.Usuario_chave_boleto = q.fieldByName(QStringLiteral("USUARIO_CHAVE_BOLETO")).asString();
    h.Versao_chave_boleto = q.fieldByName(QStringLiteral("VERSAO_CHAVE_BOLETO")).asString();
    h.Id_especie_cobranca = especie;
    h.sequencial_conta_corrente = conta;
}

// Earlier divergences of this pair only: another account's stay for its report.
void LimpaDivergenciasHomologacao(double conta, double especie) {
    executa(QStringLiteral("DELETE FROM ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO\n"
                           " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND ID_ESPECIE_COBRANCA = :ESPECIE"),
            {{"CONTA", conta}, {"ESPECIE", especie}});
}

// Account, species and title come from gHomologacao, not from the arguments, so it may be called
// only after VerificaChaveHomologacao has loaded the pair and set the title.
void InsereDivergenciaHomologacao(const QString& campo, const QString& antigo, const QString& novo) {
    const THomologacaoBoleto& h = gHomologacao;
    executa(QStringLiteral("INSERT INTO ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO\n"
                           "  (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER,\n"
                           "   CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)\n"
                           "VALUES (:CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO)"),
            {{"CONTA", h.sequencial_conta_corrente},
             {"ESPECIE", h.Id_especie_cobranca},
             {"TITULO", h.Sequencial_titulo_receber},
             {"CAMPO", campo},
             {"ANTIGO", antigo},
             {"NOVO", novo}});
}

// Compares the approved key with the present one part by part and records each difference under
// its label. Both lists must come from SeparaChaveHomologacao, which has already removed the
// escapes, so the values recorded are the plain settings.
void ComparaCamposHomologacao(const QStringList& gravada, const QStringList& atual) {
    // With different sizes the positions no longer correspond, and nearly every later part could
    // look changed. One record with the counts takes the place of the single comparisons.
    if (gravada.size() != atual.size()) {
        // The splitter returns one value more than there are separators, so size minus one is the
        // number of "|" separators. An empty stored key gives one empty value and is recorded as
        // 0; a present key of 58 parts is recorded as 57.
        InsereDivergenciaHomologacao(kAlteracaoQuantidade, QString::number(gravada.size() - 1),
                                     QString::number(atual.size() - 1));
        ui::Dialogs::messageBox(
            QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"),
            QStringLiteral(".:: Erro ::."), ui::MB_ICONWARNING);
        return;
    }
    const QStringList& campos = CamposChaveHomologacao();
    // Bounds the index by the labels as well as by the key, so a key with more parts than there
    // are labels cannot read past the end of campos. The sizes of gravada and atual are already
    // known to be equal.
    const qsizetype n = std::min(campos.size(), gravada.size());
    for (qsizetype i = 0; i < n; ++i)
        if (gravada[i] != atual[i]) InsereDivergenciaHomologacao(campos[i], gravada[i], atual[i]);
}

// Turns the stored key back into plain text and compares it with the one just built. An empty
// stored key is not sent through EmbaralhaTexto. Comparison is limited to version "1", the one
// layout MontaChaveHomologacao produces; with another version nothing is recorded.
void ComparaChaveHomologacao(const QString& chaveAtual) {
    const QString gravada = gHomologacao.Chave_boleto.isEmpty()
                                ? QString()
                                : EmbaralhaTexto(QStringLiteral("D"), gHomologacao.Chave_boleto, QString());
    if (gHomologacao.Versao_chave_boleto == QLatin1String("1"))
        ComparaCamposHomologacao(SeparaChaveHomologacao(gravada), SeparaChaveHomologacao(chaveAtual));
}

// Stores the present key as the reference for the pair and adds a line to the history. It runs for
// pairs not yet approved, so the reference follows the settings until approval and stays put
// afterwards.
void GravaChaveHomologacao(const QString& chaveEmbaralhada) {
    const THomologacaoBoleto& h = gHomologacao;
    // The server time is read once, so the settings row and its history line carry exactly the
    // same moment.
    const QDateTime agora = DataHoraServidor();
    const QString usuario = UsuarioAtual();
    bool numerica = false;
    // A version that is not a number is stored as 1: "2" stays 2, "x" becomes 1. NVL in the update
    // turns a null HOMOLOGADO into 0 and leaves an existing value alone, so writing a key never
    // approves the pair.
    const int versao = h.Versao_chave_boleto.toInt(&numerica);
    executa(
        QStringLiteral("UPDATE ZELTA_FIN.HOMOLOGACAO_BOLETO\n"
                       "   SET CHAVE_BOLETO = :CHAVE, HOMOLOGADO = NVL(HOMOLOGADO, 0), DATA_CHAVE_BOLETO = :AGORA,\n"
                       "       USUARIO_CHAVE_BOLETO = :USUARIO, VERSAO_CHAVE_BOLETO = :VERSAO\n"
                       " WHERE ID_HOMOLOGACAO_BOLETO = :ID"),
        {{"CHAVE", chaveEmbaralhada},
         {"AGORA", agora},
         {"USUARIO", usuario},
         {"VERSAO", numerica ? versao : 1},
         {"ID", h.Id_homologacao_boleto}});
    // A line is added on each call, even when the key is the same as before, since nothing is
    // compared first. It names the title whose slip caused the write.
    executa(QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_HOMOLOGACAO\n"
                           "  (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO,\n"
                           "   SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA)\n"
                           "VALUES (ZELTA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :CONTA, :ESPECIE, 'B', :TITULO,\n"
                           "        :USUARIO, :AGORA)"),
            {{"CONTA", h.sequencial_conta_corrente},
             {"ESPECIE", h.Id_especie_cobranca},
             {"TITULO", h.Sequencial_titulo_receber},
             {"USUARIO", usuario},
             {"AGORA", agora}});
}

} // namespace

// Labels for the parts of the key, matched by index alone: entry 0 names the first part,
// NUMERO_DOCUMENTO_BOLETO, and entry 41 the first part after the 41 slip columns. A part added to
// or moved in MontaChaveHomologacao needs the same change here, or differences are recorded under
// the wrong label. "Conta Correspondente" occurs twice, at index 44 for SEQ_CONTA_CORRESPONDENTE
// and at index 50 for the agency data. The list is built on the first call and then shared by
// reference.
const QStringList& CamposChaveHomologacao() {
    static const QStringList campos = {
        QStringLiteral("Número Documento"),
        QStringLiteral("Impressão Vencimento"),
        QStringLiteral("Complemento Cedente"),
        QStringLiteral("Valor Mínimo Boleto"),
        QStringLiteral("Não Imprimir/Enviar Boleto no Faturamento"),
        QStringLiteral("Taxa Adicional"),
        QStringLiteral("Mora Diária"),
        QStringLiteral("Local Pagamento"),
        QStringLiteral("Carteira"),
        QStringLiteral("Carteira Boleto"),
        QStringLiteral("Espécie Boleto"),
        QStringLiteral("Nome Cedente"),
        QStringLiteral("Imprime Endereço Cedente"),
        QStringLiteral("Endereço Cedente"),
        QStringLiteral("Imprime Sacador Avalista"),
        QStringLiteral("Uso Banco"),
        QStringLiteral("Imprime Dígito Verificador"),
        QStringLiteral("Seguir Regra Padrão para o Nosso Número"),
        QStringLiteral("Aceite"),
        QStringLiteral("Código Cedente Formatado"),
        QStringLiteral("Código Cedente"),
        QStringLiteral("Dígito Cedente"),
        QStringLiteral("Código Empresa Banco"),
        QStringLiteral("Identificação Empresa"),
        QStringLiteral("Sequencial Conta Corrente Default"),
        QStringLiteral("Conta Corrente Default"),
        QStringLiteral("Dígito Conta Corrente Default"),
        QStringLiteral("Tipo Conta"),
        QStringLiteral("Multa"),
        QStringLiteral("Tipo Identificador Boleto"),
        QStringLiteral("Cobrança Registrada"),
        QStringLiteral("Tipo Cobrança"),
        QStringLiteral("CIP"),
        QStringLiteral("Responsabilidade Boleto"),
        QStringLiteral("Dias Protesto"),
        QStringLiteral("Convênio Pagamento"),
        QStringLiteral("Imprime Linha Digitável no Recibo do Pagador"),
        QStringLiteral("Operação DAYCOVAL"),
        QStringLiteral("Código Cedente DAYCOVAL"),
        QStringLiteral("Dígito Cedente DAYCOVAL"),
        QStringLiteral("Nome Beneficiário"),
        QStringLiteral("Imprime Comprovante Entrega"),
        QStringLiteral("Observação"),
        QStringLiteral("Posto Agência"),
        QStringLiteral("Conta Correspondente"),
        QStringLiteral("Banco Correspondente"),
        QStringLiteral("Agencia Default"),
        QStringLiteral("Dígito Agência Default"),
        QStringLiteral("Agência Correspondente"),
        QStringLiteral("Dígito Agência Correspondente"),
        QStringLiteral("Conta Correspondente"),
        QStringLiteral("Dígito Conta Correspondente"),
        QStringLiteral("Desconto Abatimento Boleto"),
        QStringLiteral("Início Faixa"),
        QStringLiteral("Fim Faixa"),
        QStringLiteral("Prefixo/Código Convenio"),
        QStringLiteral("Quantidade para Aviso"),
        QStringLiteral("Exibir Aviso de Término da Faixa"),
    };
    return campos;
}

// Joins the settings that shape a slip into one text, in a fixed order. Stored keys were built in
// this order, so moving, adding or dropping a part makes pairs already approved show differences
// although nobody changed a setting.
QString MontaChaveHomologacao(const TF_eDocImpressaoBoleto& form) {
    const db::Query& r = form.Q_Impressao_Boleto_Laser;
    // The declared size has to follow the number of names. With a larger size the rest of the
    // array would be null pointers, each adding an empty part to the key.
    static const std::array<const char*, 41> linha = {"NUMERO_DOCUMENTO_BOLETO",
                                                      "IMPRESSAO_VENCIMENTO_FAT",
                                                      "COMPLEMENTO_CEDENTE",
                                                      "VALOR_MINIMO_BOLETO",
                                                      "NAO_EMITE_BOLETO_FATURAMENTO",
                                                      "TAXA_ADICIONAL",
                                                      "PERCENTUAL_MORA_DIARIA",
                                                      "LOCAL_PAGAMENTO",
                                                      "CARTEIRA",
                                                      "CARTEIRA_IMPRESSAO",
                                                      "ESPECIE_BOLETO",
                                                      "NOME_CEDENTE",
                                                      "IMPRIME_ENDERECO_CEDENTE",
                                                      "ENDERECO_CEDENTE",
                                                      "IMPRIME_SACADOR_AVALISTA",
                                                      "USO_BANCO_COBRANCA",
                                                      "IMPRIME_DIGITO_VERIFICADOR",
                                                      "NOSSO_NUMERO_REGRA_PADRAO",
                                                      "ACEITE_COBRANCA",
                                                      "CODIGO_CEDENTE_FORMATADO",
                                                      "CODIGO_CEDENTE",
                                                      "DIGITO_CEDENTE",
                                                      "CODIGO_EMPRESA_BANCO",
                                                      "IDENTIFICACAO_EMPRESA_COBRANCA",
                                                      "SEQ_CONTA_CORRENTE_DEFAULT",
                                                      "CONTA_CORRENTE_DEFAULT",
                                                      "DIGITO_CONTA_CORRENTE_DEFAULT",
                                                      "TIPO_CONTA",
                                                      "MULTA",
                                                      "TIPO_IDENTIFICADOR_BOLETO",
                                                      "COBRANCA_REGISTRADA",
                                                      "TIPO_COBRANCA_CARTEIRA",
                                                      "CIP",
                                                      "BOLETO_RESPONSABILIDADE",
                                                      "DIAS_PROTESTO",
                                                      "CODIGO_CONVENIO_PAGAMENTO",
                                                      "LINHA_DIGITAVEL_RECIB_PAGADOR",
                                                      "OPERACAO_DAYCOVAL",
                                                      "CODIGO_CEDENTE_DAYCOVAL",
                                                      "DIGITO_CEDENTE_DAYCOVAL",
                                                      "NOME_BENEFICIARIO"};
    // Kept apart from the first array because these parts come at the end of the key, after the
    // agency data and the discount setting.
    static const std::array<const char*, 5> faixa = {"NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO",
                                                     "QUANTIDADE_RESTA_MSG", "FLAG_MENSAGEM"};
    QStringList partes;
    for (const char* campo : linha) partes << escapa(textoDe(r, campo));
    // Parts 42 to 46, taken from the financial parameters, the form and the slip row. The remark
    // is free text, which is where escaping matters most.
    partes << escapa(textoDe(form.Q_ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA"))
           << escapa(form.V_ObservacaoBoleto) << escapa(form.V_PostoAgencia)
           << escapa(textoDe(r, "SEQ_CONTA_CORRESPONDENTE")) << escapa(textoDe(r, "BANCO_CORRESPONDENTE"));
    // The agency data arrive joined; their "|" are the separators.
    partes << form.V_DadosAgenciaBoleto;
    // This part and the five after it have the right labels only when the agency data bring
    // exactly six values, that is five separators: 46 parts before, 6 from there, 1 here and 5
    // from faixa make the 58 labels.
    partes << escapa(textoDe(form.Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO"));
    for (const char* campo : faixa) partes << escapa(textoDe(r, campo));
    // Empty parts keep their separators, so the values A|B, empty and 7 become A\|B||7.
    return partes.join(u'|');
}

// Splits a key at its bare separators and removes the escapes. A\|B||7 gives three values: A|B, an
// empty one and 7.
QStringList SeparaChaveHomologacao(const QString& chave) {
    QString texto = chave;
    // Line breaks are dropped from the whole text before splitting. Both keys go through here, so
    // a remark that differs just in its line breaks does not count as changed.
    texto.remove(u'\r');
    texto.remove(u'\n');
    QStringList valores;
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A backslash is an escape only before "|" or another backslash. Elsewhere, as well as at
        // the very end of the text, it is kept as an ordinary character; the agency data join the
        // key unescaped and may hold one.
        if (c == u'\\' && i + 1 < texto.size() && (texto[i + 1] == u'|' || texto[i + 1] == u'\\')) {
            // The increment also consumes the escaped character, so the loop does not meet it
            // again as a separator or as the start of another escape.
            atual += texto[++i];
        } else if (c == u'|') {
            valores << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last value has no separator behind it and is added here. The result therefore has at
    // least one entry, even for an empty key.
    valores << atual;
    return valores;
}

// Returns the shared object itself, not a copy. It holds data just while VerificaChaveHomologacao
// is running; a caller that needs the values later must copy them before then.
const THomologacaoBoleto& HomologacaoBoletoAtual() { return gHomologacao; }

// Looks at the whole table, so records left by another account or species also make it true. The
// overload taking the form limits the question to the pair of the current slip.
bool ExisteDivergenciaHomologacao() {
    return db::Query::scalar(QStringLiteral("select count(1)qtde from zelta_fin.divergencia_homologacao_boleto"), {}, 0)
               .toInt() > 0;
}

namespace {

// The pair the check watches for the current slip row: account and species.
std::pair<double, double> ParHomologacao(const db::Query& r) {
    // A corresponding account, when present, takes precedence over the default one: with 12 and 5
    // the pair uses 12, with null and 5 it uses 5. The test is for null, so a stored 0 is taken as
    // an account. The check and the query for its result both get their pair here, which keeps
    // them on the same records.
    const db::Field& correspondente = r.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    return {!correspondente.isNull() ? correspondente.asFloat()
                                     : r.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).asFloat(),
            r.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat()};
}

} // namespace

// Tells whether the last check of this slip's pair left differences. It reads the table and not
// gHomologacao, so it still works after VerificaChaveHomologacao has cleared the shared state.
// Without a slip row there is no pair to ask about and the answer is false.
bool ExisteDivergenciaHomologacao(const TF_eDocImpressaoBoleto& form) {
    const db::Query& r = form.Q_Impressao_Boleto_Laser;
    if (!r.active() || r.isEmpty()) return false;
    const auto [conta, especie] = ParHomologacao(r);
    return db::Query::scalar(
               QStringLiteral("SELECT COUNT(1) FROM ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"
                              " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND ID_ESPECIE_COBRANCA = :ESPECIE"),
               {{QStringLiteral("CONTA"), conta}, {QStringLiteral("ESPECIE"), especie}}, 0)
               .toInt() > 0;
}

// Runs the check for the current slip row: drops the pair's old differences, loads its
// homologation row, builds the present key, then either compares it with the approved one or
// stores it as the new reference. It returns nothing; differences are found afterwards through
// ExisteDivergenciaHomologacao.
void VerificaChaveHomologacao(TF_eDocImpressaoBoleto& form) {
    const db::Query& r = form.Q_Impressao_Boleto_Laser;
    // Set up before the first return so that the shared state is cleared on every way out,
    // including an exception from a query.
    auto limpa = qScopeGuard([] { LimpaHomologacaoBoleto(); });
    if (!r.active() || r.isEmpty()) return;
    LimpaHomologacaoBoleto();

    const auto [conta, especie] = ParHomologacao(r);
    // Comes before the row is loaded, so a pair that no longer has a homologation row loses its
    // old differences too. After a comparison the table holds the outcome of this check alone for
    // the pair.
    LimpaDivergenciasHomologacao(conta, especie);

    CarregaHomologacaoBoleto(conta, especie);
    THomologacaoBoleto& h = gHomologacao;
    // No row for this account and species means the pair is not under homologation: no key is
    // built and no message appears.
    if (h.Id_homologacao_boleto == 0) return;
    // Needed before the branches below, because both the difference records and the history line
    // take the title from here.
    h.Sequencial_titulo_receber = r.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
    // A row whose key was never versioned is treated as version 1. The change is made in memory;
    // it reaches the table just when GravaChaveHomologacao runs.
    if (h.Versao_chave_boleto.isEmpty() || h.Versao_chave_boleto == QLatin1String("0"))
        h.Versao_chave_boleto = QStringLiteral("1");

    // MontaChaveHomologacao knows the version 1 layout alone, so for another version the key stays
    // empty, and the empty text is not passed to EmbaralhaTexto.
    const QString chave = h.Versao_chave_boleto == QLatin1String("1") ? MontaChaveHomologacao(form) : QString();
    const QString embaralhada = chave.isEmpty() ? QString() : EmbaralhaTexto(QStringLiteral("E"), chave, QString());

    // Empty and "0" mean not yet approved; any other value counts as approved. An approved pair is
    // compared and its stored key left alone, while one not approved gets its key rewritten and
    // the user is warned at each check.
    const QString homologado = h.Homologado.toString();
    if (!homologado.isEmpty() && homologado != QLatin1String("0")) {
        ComparaChaveHomologacao(chave);
    } else {
        GravaChaveHomologacao(embaralhada);
        ui::Dialogs::messageBox(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"),
                                QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    }
}

} // namespace zelta
