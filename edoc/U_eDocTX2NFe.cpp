/*
 * Builds the TX2 text of one NF-e as a list of lines, filled in a fixed order: header, items,
 * payments, e-mail, closing line. The first three steps open queries by the note's id and turn
 * their rows into field lines, wrapped in part markers where the layout nests them. The list is
 * shared state: the payment step reads back, and may remove, a line the header step wrote. A stop
 * is an exception thrown while the list is being filled, so the text is stored on the note only
 * after every step has finished.
 */
#include "edoc/U_eDocTX2NFe.h"

#include "edoc/TextoSecreto.h"
#include "edoc/U_ManagerEdoc.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"

#include <QCryptographicHash>

namespace zelta {

namespace {

// Writes just the row the query stands on and does not move it, so the caller must already know
// the query is not empty.
void escreveParte(QStringList& lista, const QString& grupo, const db::DataSet& query) {
    lista.append(tx2::IncluirParte(grupo));
    escreverCamposTX2(lista, query);
    lista.append(tx2::SalvarParte(grupo));
}

// Every row of the query as one occurrence of the group.
void escrevePartes(QStringList& lista, const QString& grupo, db::Query& query) {
    // An empty query writes nothing, not even the part markers, so callers need no isEmpty test
    // first. The query is left at its end.
    for (query.first(); !query.eof(); query.next()) escreveParte(lista, grupo, query);
}

// The note's company (0 when the note is unknown).
int empresaNota(double idNota, const QString& banco) {
    db::Query q(banco);
    q.sql().add(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota"));
    q.open({{QStringLiteral("id_nota"), idNota}});
    return q.isEmpty() ? 0 : int(q.fieldByName("CODIGO_EMPRESA").asInteger());
}

// The validity date of a technical note for the company, model and environment.
QDateTime vigenciaNotaTecnica(const QString& banco, const QString& nota, int empresa, const QString& modelo,
                              double versao, const QString& ambiente) {
    db::Query q(banco);
    // A SELECT of one expression from DUAL gives one row, so the field is read without an isEmpty
    // test. A null date has to be handled by the caller, which passes the result through
    // dataOuZero.
    q.sql().add(QStringLiteral("SELECT ZELTA_PDV.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, "
                               ":VERSAO, :AMBIENTE) AS DATA_VIGENCIA FROM DUAL"));
    q.open({{QStringLiteral("CODTECNICO"), nota},
            {QStringLiteral("EMPRESA"), empresa},
            {QStringLiteral("MODELO_DOCUMENTO"), modelo},
            {QStringLiteral("VERSAO"), versao},
            {QStringLiteral("AMBIENTE"), ambiente}});
    return q.fieldByName("DATA_VIGENCIA").asDateTime();
}

// A date the function left empty is the zero date of the system's date type,
// so that "today is before it" is false and "it is after a day" is false.
QDateTime dataOuZero(const QDateTime& data) {
    return data.isValid() ? data : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Compares the name before the first '=' and ignores case, so "indIntermed_B25c=1" and
// "INDINTERMED_B25C=0" both match. gerarPagamentosTX2NFe uses it to read the value and also to
// remove the line.
bool linhaIntermediador(const QString& linha) {
    return linha.section(u'=', 0, 0).compare(QLatin1String("indIntermed_b25c"), Qt::CaseInsensitive) == 0;
}

} // namespace

// --- The record ----------------------------------------------------------------

QList<db::Query*> TDataModule_TX2NFe::consultasNFeReferenciada() {
    // The header step opens each of these with id_nota alone and writes the rows as Nref parts, so
    // a query added here must take that same single parameter.
    return {&Q_TagsNFeRefComplementoEntrada, &Q_nfRef_Exportacao_indireta,     &Q_TagsNFeRefDevolucao,
            &Q_TagsNFeRefEntradaDocumentos,  &Q_TagsNFeRefSaidaDocumentos,     &Q_TagsNFeRefECF,
            &Q_TagsNFeRefCupom,              &Q_TagsNFeRefNotasProdutor,       &Q_TagsNFeRefDevolucaoExportIndireta};
}

void TDataModule_TX2NFe::log(const QString& texto, const QColor& cor) {
    if (exibirLog) exibirLog(texto, cor);
}

void TDataModule_TX2NFe::gerarTX2NFe(TNFe& registro) {
    registro.NFe = QStringList{tx2::Incluir};
    // The header must be written before the payments, which search the list for its
    // indIntermed_b25c line. An exception in one of these steps leaves registro.NFe partly filled
    // and skips gravarTX2NFe.
    escreverCabecalho(registro);
    escreverItens(registro);
    gerarPagamentosTX2NFe(registro);
    gerarEmailTX2NFe(registro);
    registro.NFe.append(tx2::Salvar);
    gravarTX2NFe(registro);
}

void TDataModule_TX2NFe::escreverCabecalho(TNFe& registro) {
    const double idNota = registro.id_nota;
    // For an unknown note empresaNota also gives 0, so the company queries below have to cope with
    // finding no row.
    const int empresaJanela = codigoEmpresa > 0 ? codigoEmpresa : empresaNota(idNota, databaseName_);

    // Which CSTs the note's items carry decides the ICMS totals.
    db::Query cst(databaseName_);
    // MAX folds the items into one row of 0/1 flags, and NVL turns the null of a note without
    // items into 0, so the fields are read without an isEmpty test. Items with CST 000, 900 and
    // 051 give EXISTE_CST900 = 1, EXISTE_CST51 = 1 and EXISTE_CST_MONOFASICA = 0.
    cst.sql().setText(QStringLiteral(
        "SELECT NVL(MAX(DECODE(I.CST_ICMS, '900', 1, 0)), 0) EXISTE_CST900,\n"
        "       NVL(MAX(CASE WHEN I.CST_ICMS IN ('051', '151', '251') THEN 1 ELSE 0 END), 0) EXISTE_CST51,\n"
        "       NVL(MAX(CASE WHEN I.CST_ICMS IN ('002', '015', '053') THEN 1 ELSE 0 END), 0) EXISTE_CST_MONOFASICA\n"
        "  FROM ZELTA_NFE.ITEM_NOTA I\n"
        " WHERE I.ID_NOTA_FISCAL = :id_nota"));
    cst.open({{QStringLiteral("id_nota"), idNota}});

    // The window's company: its sales parameters and whether it is a natural person.
    db::Query vendas(databaseName_);
    // The outer join keeps a company that has no sales parameters, so its TIPO_PESSOA is still
    // read and the transport flag becomes 0.
    vendas.sql().setText(QStringLiteral(
        "SELECT NVL(PV.NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) NAO_ENVIAR_TRANSP_OP_INTERMUN, E.TIPO_PESSOA\n"
        "  FROM ZELTA_FIS.EMPRESA E, ZELTA_VEN.PARAMETROS PV\n"
        " WHERE PV.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA\n"
        "   AND E.CODIGO_EMPRESA = :codigo_empresa"));
    vendas.open({{QStringLiteral("codigo_empresa"), empresaJanela}});
    const qint64 naoEnviaTransp = vendas.isEmpty() ? 0 : vendas.fieldByName("NAO_ENVIAR_TRANSP_OP_INTERMUN").asInteger();
    const bool pessoaFisica =
        !vendas.isEmpty() && vendas.fieldByName("TIPO_PESSOA").asString() == QLatin1String("F");

    const QString impressora = impressoraEdoc ? impressoraEdoc() : impressoraUsuario();
    const QString rotulo = rotuloAmbiente.trimmed();
    // Just the first letter goes to the query: "Homologação" gives "H", "Produção" gives "P", and
    // a blank label counts as "P".
    const QString ambiente = rotulo.isEmpty() ? QStringLiteral("P") : rotulo.left(1).toUpper();
    // The hash is made from the note's own key, read before the record opens.
    const QString hash = hashCSRTNota(idNota, databaseName_);

    // A blank printer or hash is passed as null instead of empty text. The CST flags must be known
    // by now because they are parameters of this query.
    Q_TagsNFe.open(
        {{QStringLiteral("id_nota"), idNota},
         {QStringLiteral("existeCST900"), cst.fieldByName("EXISTE_CST900").asInteger()},
         {QStringLiteral("existeCST51"), cst.fieldByName("EXISTE_CST51").asInteger()},
         {QStringLiteral("existeCSTMonofasica"), cst.fieldByName("EXISTE_CST_MONOFASICA").asInteger()},
         {QStringLiteral("impressora_edoc"), impressora.isEmpty() ? QVariant() : QVariant(impressora)},
         {QStringLiteral("NAO_ENVIA_TRANSP"), naoEnviaTransp},
         {QStringLiteral("AMBIENTE"), ambiente},
         {QStringLiteral("hashCSRT"), hash.isEmpty() ? QVariant() : QVariant(hash)}});

    // ID_A03 holds the prefix "NFe" before the 44 digits of the access key, so the first three
    // characters are skipped. A value of three characters or fewer leaves the key blank, and the
    // stop below then comes before any header field is written.
    registro.chave_acesso = Q_TagsNFe.fieldByName("ID_A03").asString().mid(3, 44);
    if (registro.chave_acesso.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // The invoice follows the environment of the window company's NF-e parameters.
    db::Query parametros(databaseName_);
    parametros.sql().add(QStringLiteral("SELECT IDENTIFICACAO_AMBIENTE_NFE FROM ZELTA_NFE.PARAMETROS "
                                        "WHERE CODIGO_EMPRESA = :codigo_empresa"));
    parametros.open({{QStringLiteral("codigo_empresa"), empresaJanela}});
    // A company without a parameters row passes a null environment to the invoice query.
    const QVariant ambienteNFe =
        parametros.isEmpty() ? QVariant() : parametros.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").value();

    QStringList& lista = registro.NFe;
    for (Q_TagsNFe.first(); !Q_TagsNFe.eof(); Q_TagsNFe.next()) {
        // Both checks come before the row's fields are written. Type "0" is an entry note, the one
        // kind with a category to check; the series check is called for every row and decides for
        // itself whether it applies.
        if (Q_TagsNFe.fieldByName("tpNF_B11").asString() == QLatin1String("0"))
            validarCategoriaNotaEntrada(idNota);
        validarSerieEmitentePessoaFisica(Q_TagsNFe.fieldByName("serie_B07").asString(), pessoaFisica);

        escreverCamposTX2(lista, Q_TagsNFe);

        // All these queries write under the same group name, so the order of the list is the order
        // of the parts in the text. Queries without rows add nothing.
        for (db::Query* referencia : consultasNFeReferenciada()) {
            referencia->open({{QStringLiteral("id_nota"), idNota}});
            escrevePartes(lista, QStringLiteral("Nref"), *referencia);
        }

        Q_TagsNFeFatura.open({{QStringLiteral("id_nota"), idNota}, {QStringLiteral("ambiente"), ambienteNFe}});
        // Instalments are written only under an invoice, and each takes a charge block of its own
        // after the invoice's block. An invoice with three instalments therefore gives four
        // blocks; without an invoice row the instalment query is not even opened.
        if (!Q_TagsNFeFatura.isEmpty()) {
            lista.append(tx2::IncluirCobranca);
            escreverCamposTX2(lista, Q_TagsNFeFatura);
            lista.append(tx2::SalvarCobranca);
            Q_TagsNFeDuplicatas.open({{QStringLiteral("id_nota"), idNota}});
            for (Q_TagsNFeDuplicatas.first(); !Q_TagsNFeDuplicatas.eof(); Q_TagsNFeDuplicatas.next()) {
                lista.append(tx2::IncluirCobranca);
                escreverCamposTX2(lista, Q_TagsNFeDuplicatas);
                lista.append(tx2::SalvarCobranca);
            }
        }

        // Export and remark fields are written straight among the header's fields, with no part
        // markers and no loop over rows.
        Q_TagsNFeExportacao.open({{QStringLiteral("id_nota"), idNota}});
        if (!Q_TagsNFeExportacao.isEmpty()) escreverCamposTX2(lista, Q_TagsNFeExportacao);

        Q_ObsCont.open({{QStringLiteral("id_nota"), idNota}});
        if (!Q_ObsCont.isEmpty()) escreverCamposTX2(lista, Q_ObsCont);

        Q_TagsNFeAutorizaXML.open({{QStringLiteral("id_nota"), idNota}});
        escrevePartes(lista, QStringLiteral("AUTXML"), Q_TagsNFeAutorizaXML);
    }
}

void TDataModule_TX2NFe::validarCategoriaNotaEntrada(double idNota) {
    log(QStringLiteral("Validando Categoria da Nota de Entrada"), Qt::black);
    db::Query q(databaseName_);
    // The query looks for the forbidden case, so a row found means the note is refused. That case
    // is a category that does not update stock on entry and has no movement type for cancellation,
    // on a note whose ORIGEM is 'ES'; a note of another origin passes.
    q.sql().setText(QStringLiteral(
        "SELECT C.CODIGO_CATEGORIA, C.DESCRICAO\n"
        "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
        " WHERE C.CODIGO_CATEGORIA = NF.CATEGORIA\n"
        "   AND NF.ORIGEM = 'ES'\n"
        "   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N'\n"
        "   AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL\n"
        "   AND NF.ID_NOTA_FISCAL = :id_nota"));
    q.open({{QStringLiteral("id_nota"), idNota}});
    if (!q.isEmpty())
        throw Exception(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de "
                                       "Movimentação de Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: ") +
                        q.fieldByName("CODIGO_CATEGORIA").asString() + u'-' +
                        q.fieldByName("DESCRICAO").asString());
    log(QStringLiteral("Categoria da Nota de Entrada Validada!!"), Qt::darkGreen);
}

void TDataModule_TX2NFe::validarSerieEmitentePessoaFisica(const QString& serie, bool pessoaFisica) {
    if (!pessoaFisica) return;
    // Both limits are included: 920 and 969 pass, 919 and 970 are refused. A blank or non-numeric
    // series fails the conversion and is refused too, since the flag stays false.
    bool numero = false;
    const int valor = serie.trimmed().toInt(&numero);
    if (numero && valor >= 920 && valor <= 969) return;
    throw Exception(QStringLiteral("Atenção! Série ") + serie +
                    QStringLiteral(" não permitida para emitente Pessoa Física. Para este tipo de emitente "
                                   "utilize série entre 920 e 969"));
}

void TDataModule_TX2NFe::escreverItens(TNFe& registro) {
    const double idNota = registro.id_nota;
    QStringList& lista = registro.NFe;
    // The production validity dates decide the items' fields.
    const QString rotulo = rotuloAmbiente.trimmed();
    // The label counts only together with gruposComponenteLocal: "Homologação" gives "H" with the
    // flag set and "P" without it. A blank label gives "P" in both cases.
    const QString ambienteItens =
        gruposComponenteLocal && !rotulo.isEmpty() ? rotulo.left(1).toUpper() : QStringLiteral("P");
    // The company passed here is the note's own, whereas the header step prefers the window's
    // codigoEmpresa.
    Q_TagsNFeItem.open({{QStringLiteral("id_nota_fiscal"), idNota},
                        {QStringLiteral("MODELO_DOC"), modeloNota(idNota)},
                        {QStringLiteral("AMBIENTE"), ambienteItens},
                        {QStringLiteral("EMPRESA"), empresaNota(idNota, databaseName_)}});
    for (Q_TagsNFeItem.first(); !Q_TagsNFeItem.eof(); Q_TagsNFeItem.next()) {
        // The detail queries are members shared by all items and are reopened with this id on each
        // turn, so whatever an item needs from them must be written before the next item starts.
        const double idItem = Q_TagsNFeItem.fieldByName("id_item_nota").asFloat();
        lista.append(tx2::IncluirItem);
        escreverCamposTX2(lista, Q_TagsNFeItem);

        Q_TagsNFeItemDI.open({{QStringLiteral("id_item_nota"), idItem}});
        // The ADI parts have to stand inside the DI part, so the additions are written before its
        // closing marker. An item without an import declaration gets neither.
        if (!Q_TagsNFeItemDI.isEmpty()) {
            lista.append(tx2::IncluirParte(QStringLiteral("DI")));
            escreverCamposTX2(lista, Q_TagsNFeItemDI);
            Q_TagsNFeItemDIAdicoes.open({{QStringLiteral("id_item_nota"), idItem}});
            escrevePartes(lista, QStringLiteral("ADI"), Q_TagsNFeItemDIAdicoes);
            lista.append(tx2::SalvarParte(QStringLiteral("DI")));
        }

        if (gruposComponenteLocal) {
            Q_TagsNFeItemCredPresumido.open({{QStringLiteral("id_item_nota"), idItem}});
            if (!Q_TagsNFeItemCredPresumido.isEmpty()) escreveParte(lista, QStringLiteral("I05G"), Q_TagsNFeItemCredPresumido);
        }

        Q_TagsNFeItemExportacao.open({{QStringLiteral("id_item_nota"), idItem}});
        if (!Q_TagsNFeItemExportacao.isEmpty()) escreverCamposTX2(lista, Q_TagsNFeItemExportacao);

        escreverExportacaoIndireta(lista, idItem);

        Q_TagsNFeItemIndicadorOrigemCombustivel.open({{QStringLiteral("id_item_nota"), idItem}});
        if (!gruposComponenteLocal) {
            escrevePartes(lista, QStringLiteral("LA18"), Q_TagsNFeItemIndicadorOrigemCombustivel);
        } else {
            // The component closes the fuel-origin part on a DI group: it carries only the additions.
            db::Query& origem = Q_TagsNFeItemIndicadorOrigemCombustivel;
            // The additions query was used up by the DI block above, so it can be reopened here
            // for each origin row. Two origins and three additions give two LA18 parts, each
            // followed by a DI part holding the same three ADI parts.
            for (origem.first(); !origem.eof(); origem.next()) {
                escreveParte(lista, QStringLiteral("LA18"), origem);
                lista.append(tx2::IncluirParte(QStringLiteral("DI")));
                Q_TagsNFeItemDIAdicoes.open({{QStringLiteral("id_item_nota"), idItem}});
                escrevePartes(lista, QStringLiteral("ADI"), Q_TagsNFeItemDIAdicoes);
                lista.append(tx2::SalvarParte(QStringLiteral("DI")));
            }
        }

        lista.append(tx2::SalvarItem);
    }
}

void TDataModule_TX2NFe::escreverExportacaoIndireta(QStringList& lista, double idItem) {
    // Three outcomes are possible: no drawback and no indirect export writes nothing; a drawback
    // alone writes one detExport with just its number; otherwise each export row gets its own
    // detExport, with the drawback number repeated in it. Two export rows under one drawback give
    // two parts with the same nDraw_I51 line.
    Q_buscaDrawBack.open({{QStringLiteral("id_item_nota"), idItem}});
    // The pointer refers to a field of the open query, so Q_buscaDrawBack must not be closed or
    // reopened while it is in use. The line's text is built here once and reused for every export
    // row.
    const db::Field* drawback = Q_buscaDrawBack.isEmpty() ? nullptr : &Q_buscaDrawBack.fieldByName("numero_drawnback");
    const bool temDrawback = drawback && !drawback->isNull();
    const QString linhaDrawback = temDrawback ? QStringLiteral("nDraw_I51=") + drawback->asString() : QString();

    Q_DetExportIndireta.open({{QStringLiteral("id_item_nota"), idItem}});
    if (Q_DetExportIndireta.isEmpty()) {
        if (!temDrawback) return;
        lista.append(tx2::IncluirParte(QStringLiteral("detExport")));
        lista.append(linhaDrawback);
        lista.append(tx2::SalvarParte(QStringLiteral("detExport")));
        return;
    }
    for (Q_DetExportIndireta.first(); !Q_DetExportIndireta.eof(); Q_DetExportIndireta.next()) {
        lista.append(tx2::IncluirParte(QStringLiteral("detExport")));
        if (temDrawback) lista.append(linhaDrawback);
        escreveParte(lista, QStringLiteral("ExportInd"), Q_DetExportIndireta);
        lista.append(tx2::SalvarParte(QStringLiteral("detExport")));
    }
}

// --- Payments --------------------------------------------------------------------

void TDataModule_TX2NFe::gerarPagamentosTX2NFe(TNFe& registro) {
    const double idNota = registro.id_nota;
    QStringList& lista = registro.NFe;

    // The indicator is taken from the lines the header step already wrote, not from the database.
    // It stays "0" when the line is absent or its value is anything but exactly "1".
    QString enviouB25c = QStringLiteral("0");
    for (const QString& linha : std::as_const(lista))
        if (linhaIntermediador(linha) && linha.section(u'=', 1) == QLatin1String("1")) enviouB25c = QStringLiteral("1");

    // The whole label is kept because the log message shows it; the queries get just its first
    // letter.
    const QString ambiente = ambientePagamentos();
    const int empresa = empresaNota(idNota, databaseName_);
    const QString modelo = modeloNota(idNota);
    auto vigencia = [&] {
        return dataOuZero(vigenciaNotaTecnica(databaseName_, QStringLiteral("2020.006"), empresa, modelo, 1, ambiente.left(1)));
    };
    QDateTime dataVigencia = vigencia();

    db::Query intermediador(databaseName_);
    // The outer join returns the note even when its category has no match in CATEGORIA_PEDIDO, so
    // TIPO_DOCUMENTO is still known and the intermediary's values are null.
    intermediador.sql().setText(QStringLiteral(
        "SELECT CP.CNPJ_INTERMEDIADOR, CP.IDENTIFICACAO_PERFIL, NF.TIPO_DOCUMENTO\n"
        "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.CATEGORIA_PEDIDO CP\n"
        " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = NF.CATEGORIA\n"
        "   AND NF.ID_NOTA_FISCAL = :id_nota"));
    intermediador.open({{QStringLiteral("id_nota"), idNota}});
    const QVariant cnpjIntermed = intermediador.isEmpty() ? QVariant() : intermediador.fieldByName("CNPJ_INTERMEDIADOR").value();
    const QVariant idPerfil = intermediador.isEmpty() ? QVariant() : intermediador.fieldByName("IDENTIFICACAO_PERFIL").value();
    const bool notaSaida = !intermediador.isEmpty() && intermediador.fieldByName("TIPO_DOCUMENTO").asInteger() == 1;

    // Payment codes 16 to 19 came with technical note 2020.006: before it is in
    // force the note cannot go, so it goes back to typing.
    auto verificaCodigos = [&](const db::Query& pagamentos) {
        if (pagamentos.isEmpty()) return;
        bool numero = false;
        // A text that is not a number passes, as does a code outside 16 to 19. With the note in
        // force from the 5th, code 17 is stopped on the 4th and accepted on the 5th, while code 15
        // passes on both days. The zero date of an empty validity lets all codes through.
        const int codigo = pagamentos.fieldByName("TPAG_YA02").asString().trimmed().toInt(&numero);
        if (!numero || codigo < 16 || codigo > 19 || QDateTime::currentDateTime() >= dataVigencia) return;
        log(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
                core::dateTimeToStr(dataVigencia) + QStringLiteral(" para o ambiente de ") + ambiente + u'.',
            Qt::red);
        // The message is logged first, so the reason is already shown if putting the note back in
        // typing fails and raises its own error. The abort must come last because it ends the
        // generation.
        setarSituacaoNFeDigitacao(idNota, databaseName_);
        zelta::abort();
    };
    auto escreveYB = [&] {
        Q_Parte_YB.open({{QStringLiteral("ENVIOU_B25C"), enviouB25c},
                         {QStringLiteral("CNPJ_INTERMED"), cnpjIntermed},
                         {QStringLiteral("ID_PERFIL"), idPerfil}});
        if (!Q_Parte_YB.isEmpty()) escreveParte(lista, QStringLiteral("YB"), Q_Parte_YB);
    };
    // The values are captured by reference, so each opening sees enviouB25c as it stands at that
    // moment, including the reset to "0" further down. The id's parameter name is an argument
    // because the two payment queries spell it differently.
    auto abrePagamentos = [&](db::Query& pagamentos, const char* id) {
        pagamentos.open({{QString::fromLatin1(id), idNota},
                         {QStringLiteral("ENVIOU_B25C"), enviouB25c},
                         {QStringLiteral("CNPJ_INTERMED"), cnpjIntermed},
                         {QStringLiteral("EMPRESA"), empresa},
                         {QStringLiteral("MODELO_DOC"), modelo},
                         {QStringLiteral("AMBIENTE"), ambiente.left(1)}});
    };

    abrePagamentos(Q_TagsNFePagamentoCartao, "id_nota_fiscal");
    // Card payments take the place of the general ones: once a row is found the method returns and
    // Q_ParteNFe is never opened, so the YA parts come from one query or the other.
    if (!Q_TagsNFePagamentoCartao.isEmpty()) {
        verificaCodigos(Q_TagsNFePagamentoCartao);
        escrevePartes(lista, QStringLiteral("YA"), Q_TagsNFePagamentoCartao);
        if (enviouB25c == QLatin1String("1") && notaSaida && QDateTime::currentDateTime() >= dataVigencia) escreveYB();
        return;
    }

    dataVigencia = vigencia();
    const QDateTime inicio2021(QDate(2021, 1, 1), QTime(0, 0));
    // The zero date fails the first test, so an empty validity also removes the indicator. A
    // validity of 05/04/2021 removes it while the server's clock is before that day and keeps it
    // from then on. The line and the variable must change together, or the payment queries would
    // contradict the header.
    if (!(dataVigencia > inicio2021 && DataHoraServidor() >= dataVigencia)) {
        lista.removeIf(linhaIntermediador);
        enviouB25c = QStringLiteral("0");
    }
    abrePagamentos(Q_ParteNFe, "ID_NOTA_FISCAL");
    verificaCodigos(Q_ParteNFe);
    escrevePartes(lista, QStringLiteral("YA"), Q_ParteNFe);
    // No date test is needed here, since the block above has already set the indicator to "0" when
    // the technical note is not in force.
    if (enviouB25c == QLatin1String("1") && notaSaida) escreveYB();
}

QString TDataModule_TX2NFe::ambientePagamentos() {
    // The window's label wins, then the environment named by the service's status reply, then "P".
    // The result may be a whole word, so callers cut it to one letter where a query needs the
    // code.
    QString ambiente = rotuloAmbiente.trimmed();
    if (ambiente.isEmpty()) ambiente = ambienteStatusNFCe();
    return ambiente.isEmpty() ? QStringLiteral("P") : ambiente;
}

QString TDataModule_TX2NFe::ambienteStatusNFCe() {
    // Without a configured connection the answer is empty, and ambientePagamentos then falls back
    // to "P".
    if (!conexaoManager || !conexaoManager->configurada()) return {};
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function that parses the reply.
    return zelta::ambienteStatusNFCe(conexaoManager->get(TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("status"))));
}

QString TDataModule_TX2NFe::impressoraUsuario() {
    // USER is the name of the database session, so the preference found belongs to whoever is
    // logged on to the database. Without a row the result is an empty string, which the header
    // query receives as null.
    return db::Query::scalar(QStringLiteral("SELECT UP.IMPRESSORA\n"
                                            "  FROM ZELTA.USUARIO_PREFERENCIAS UP, ZELTA_RH.FUNCIONARIO F\n"
                                            " WHERE UP.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                            "   AND UPPER(F.USERNAME) = TRIM(USER)\n"
                                            "   AND UP.UTILIZA_IMPRESSAO_EDOC = 1"),
                             {}, QVariant(), databaseName_)
        .toString();
}

void TDataModule_TX2NFe::gravarTX2NFe(const TNFe& registro) {
    try {
        db::Query q(databaseName_);
        q.sql().add(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id_nota_fiscal"));
        // The text of a whole note can be long, so it is bound as a memo and not as an ordinary
        // string.
        q.paramByName(QStringLiteral("tx2")).setAsMemo(textoTX2(registro.NFe));
        q.paramByName(QStringLiteral("id_nota_fiscal")).setAsFloat(registro.id_nota);
        q.execSql();
    } catch (const std::exception& e) {
        // The stored copy is for consultation only; the send goes on without it.
        log(QStringLiteral("Não foi possível guardar o TX2 da NFe: ") + QString::fromUtf8(e.what()), Qt::black);
    }
}

// --- Helpers ---------------------------------------------------------------------

QString calcularHashCSRT(const QString& csrt, const QString& chaveAcesso) {
    if (csrt.isEmpty() || chaveAcesso.isEmpty()) return {};
    // The order matters: the code comes first and the key after it, with nothing between them.
    // Swapping them would give a different digest.
    QByteArray entrada = (csrt + chaveAcesso).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(entrada, QCryptographicHash::Sha1);
    // This buffer still contains the code in plain bytes, so it is overwritten before it is
    // released.
    entrada.fill('\0');
    return QString::fromLatin1(digest.toBase64());
}

QString hashCSRTNota(double idNota, const QString& databaseName) {
    // The column names must stay CHAVE_ACESSO and CSRT_RESP_TECNICO, because hashCSRTDocumento
    // reads them by name. A company that does not send the hash is filtered out here, so no row
    // comes back and the hash is empty.
    return hashCSRTDocumento(QStringLiteral("SELECT V.CHAVE_ACESSO, P.CSRT_RESP_TECNICO\n"
                                            "  FROM ZELTA_NFE.VW_NFE2 V, ZELTA_NFE.PARAMETROS P\n"
                                            " WHERE P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
                                            "   AND NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1\n"
                                            "   AND V.ID_NOTA_FISCAL = :id_nota"),
                             QStringLiteral("id_nota"), idNota, databaseName);
}

QString hashCSRTDocumento(const QString& sql, const QString& parametro, double id, const QString& databaseName) {
    db::Query q(databaseName);
    q.sql().setText(sql);
    q.open({{parametro, id}});
    if (q.isEmpty()) return {};
    TextoSecreto csrt(q.fieldByName("CSRT_RESP_TECNICO").asString().trimmed());
    const QString chave = q.fieldByName("CHAVE_ACESSO").asString().trimmed();
    // Both values have been copied out by now, so the row holding the code is closed before the
    // digest is computed.
    q.close();
    return calcularHashCSRT(csrt.reveal(), chave);
}

void setarSituacaoNFeDigitacao(double idNota, const QString& databaseName) {
    try {
        db::Query q(databaseName);
        // No COMMIT of its own: inside the caller's transaction (billing's one
        // unit) the owner commits or undoes it; outside one the statement
        // commits. Only a note in processing (or typing) goes back: one the
        // authority authorised, cancelled or denied meanwhile is refused.
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D'\n"
                           " WHERE ID_NOTA_FISCAL = :p_id_nota AND NVL(SITUACAO, 'D') IN ('P', 'D')"));
        q.paramByName(QStringLiteral("p_id_nota")).setAsFloat(idNota);
        q.execSql();
        // An UPDATE that matches no row is not a database error, so the result has to be checked
        // separately. The count looks for the note by id alone, without the condition on SITUACAO.
        db::requireWritten(
            q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :p_id_nota"),
            {{QStringLiteral("p_id_nota"), idNota}});
    } catch (const std::exception& e) {
        // The system's own exceptions carry their text as a QString, while others offer only the
        // bytes of what(). A refusal raised by the check above also passes through here and gets
        // the same heading.
        const auto* propria = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("Problemas ao setar a NFe em digitação\r") +
                        (propria ? propria->message() : QString::fromUtf8(e.what())));
    }
}

QString ambienteStatusNFCe(const QString& resposta) {
    QString texto = resposta;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto = texto.trimmed();
    const QString marca = QStringLiteral("AMBIENTE=");
    const qsizetype inicio = texto.indexOf(marca);
    if (inicio < 0) return {};
    // Everything up to and including the mark is cut off first, so the search for "MODOATUAL"
    // cannot match text standing before it.
    texto.remove(0, inicio + marca.size());
    const qsizetype fim = texto.indexOf(QStringLiteral("MODOATUAL"));
    // "AMBIENTE=Produção|MODOATUAL=1" leaves "Produção|" here, and "Produção" once the bar is
    // blanked and the ends trimmed. Without "MODOATUAL" the whole rest of the reply is taken.
    QString ambiente = fim < 0 ? texto : texto.left(fim);
    ambiente.replace(u'|', u' ').replace(u';', u' ');
    return ambiente.trimmed();
}

} // namespace zelta
