/*
 * Prints an incoming invoice on the form described by a FormaNumerada and, when the invoice is not
 * yet marked as numbered, gives it a number. The invoice, its items and, where the form allows, a
 * rural property are read from the database; lambdas turn them into named fields and rows that
 * ImprimeDescricao places on the page. A new number is reserved before printing, because it
 * appears on the paper, but GravaNumero stores it only after the print job is closed.
 * MostraNumeroNaLinha comes last and copies the stored number to the window's row.
 */
#include "layouts/incoming/NotaEntradaNumerada.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/AreaItens.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/JanelaNotaEntrada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "layouts/incoming/U_NotaEntradaCamdrel.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <optional>

namespace zelta::layouts {

namespace {

// The invoice with its customer's record and carrier: the customer of the
// printing window's row, else the invoice's own (a foreign one, "EX", without
// registration, postal code or state); the carrier likewise, "O Mesmo"
// without one. %1 the tag.
const char* const kSqlNota = R"(SELECT %1 NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.USO_INTERNO, NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO,
       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.ESPECIE_VOLUMES,
       NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, NOTA_ENTRADA.OBSERVACOES observacoes_corpo,
       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,
       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       (select sum(quantidade_und) from zelta_mat.item_entrada
         where sequencial_nota_entrada = nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,
       '2' TIPO_FRETE,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.CGC CGC_CLIENTE, CLIENTE.FONE FONE_CLIENTE,
       CLIENTE.ENDERECO ||' '||CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,
       CLIENTE.CIDADE CIDADE_CLIENTE, DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS
  FROM ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIN.CLIENTE, ZELTA_MAT.NATUREZA_OPERACAO, ZELTA_VEN.TRANSPORTADORA
 WHERE CLIENTE.CODIGO_CLIENTE                        = NVL(:CODIGO_CLIENTE, NOTA_ENTRADA.CODIGO_CLIENTE)
   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA          = :SEQUENCIAL_NOTA_ENTRADA
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)
   AND NVL(:TRANSPORTADORA, NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA) = TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+))";

// The rural property chosen for the print; "null" for a missing district,
// city or state, the state registration else the producer's.
const char* const kSqlPropriedade = R"(select /*PRG# 1688*/ endereco,
        nvl(bairro,'null') bairro,
        DECODE(INSCRICAO_ESTADUAL, NULL, INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL) INSCRICAO_PRODUTOR,
        CNPJ,
        nvl(cidade, 'null') cidade,
        cep,
        nvl(uf, 'null') uf,
        id_propriedade_rural
   from zelta_coop.propriedade_rural
  where id_propriedade_rural  = :propriedade)";

// The classification is outer-joined, so an item whose material has none still prints. VALOR_TOTAL
// is the column the band adds up for the carried totals, and the two ALIQUOTA columns are the
// source of the rate texts, so renaming them here means changing the code below as well.
const char* const kSqlItens = R"(SELECT %1 I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,
       I.VALOR_TOTAL, M.CODIGO_MATERIAL, M.NOME, I.CODIGO_SITUACAO_TRIBUTARIA, I.ICMS ALIQUOTA_ICMS,
       I.IPI ALIQUOTA_IPI, I.VALOR_IPI
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_FIS.CLASSIFICACAO_FISCAL C
 WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL
 ORDER BY M.NOME)";

// "null" stands for a property's missing district, city or state.
QVariant semNull(const QVariant& v) { return v.toString() == QLatin1String("null") ? QVariant() : v; }

// The number, the mark and the invoice's own stock movements, in one unit with the series.
// With a rural property found its id goes on the invoice too.
void GravaNumero(NumeracaoImpressao& numeracao, int empresa, double numero, double nota, const NotaLida& lida,
                 const std::optional<double>& propriedade) {
    numeracao.grava(empresa, numero, lida, [&] {
        db::Query w(DataBaseName());
        // Both updates go in one PL/SQL block, so a single execSql sends them together. The
        // property's assignment is added to the text only when there is a property; without one
        // the invoice keeps whatever ID_PROPRIEDADE_RURAL it had.
        w.sql().setLines({QStringLiteral("BEGIN"),
                          QStringLiteral("  UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', NUMERO_NOTA = :nota") +
                              (propriedade ? QStringLiteral(", ID_PROPRIEDADE_RURAL = :propriedade") : QString()),
                          QStringLiteral("   WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada;"),
                          QStringLiteral("  UPDATE ZELTA_MAT.CONTA_CORRENTE_ESTOQUE SET DOCUMENTO = :documento"),
                          QStringLiteral("   WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"),
                          QStringLiteral("     AND SEQUENCIAL_MATERIAL IN (SELECT SEQUENCIAL_MATERIAL FROM ZELTA_MAT.ITEM_ENTRADA"),
                          QStringLiteral("                                 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada);"),
                          QStringLiteral("END;")});
        // The bind :nota carries the new printed number, while the C++ variable nota is the
        // invoice's sequence key and goes to :sequencial_nota_entrada. Swapping them would number
        // the wrong thing.
        w.paramByName(QStringLiteral("nota")).setValue(numero);
        w.paramByName(QStringLiteral("documento")).setValue(numero);
        w.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(nota);
        // This must follow the same condition as the SQL text above, since the parameter exists
        // only when the clause was added.
        if (propriedade) w.paramByName(QStringLiteral("propriedade")).setValue(*propriedade);
        w.execSql();
    });
}

// The printing window's row shows the stored number without a new read. A row
// being edited takes it into the clerk's edit; otherwise the row and its
// database copy both take it, so a change the clerk made and has not saved
// stays pending as it was.
void MostraNumeroNaLinha(db::Query& linha, double numero, const std::optional<double>& propriedade) {
    // NOTA_ENTRADA and NUMERO_NOTA are two names for the same number: the invoice query selects
    // the column NUMERO_NOTA under the alias NOTA_ENTRADA. Both are tried because a row may carry
    // either one.
    QList<std::pair<QString, QVariant>> valores{{QStringLiteral("NOTA_ENTRADA"), numero},
                                                {QStringLiteral("NUMERO_NOTA"), numero},
                                                {QStringLiteral("USO_INTERNO"), QStringLiteral("I")}};
    if (propriedade) valores.append({QStringLiteral("ID_PROPRIEDADE_RURAL"), *propriedade});
    const bool editando = linha.state() == db::State::Edit || linha.state() == db::State::Insert;
    for (const auto& [campo, valor] : valores) {
        // A field the window's query does not select is skipped, so the row need not have all of
        // these columns.
        if (!linha.findField(campo)) continue;
        if (editando) linha.fieldByName(campo).setValue(valor);
        else linha.refreshValue(campo, valor);
    }
}

// A rate with its sign: "12%"; a null rate `nula`.
QString TextoTaxa(const QVariant& v, const QString& nula) {
    // Only a null rate takes the substitute text. A rate of zero is a value and still gets its
    // percent sign.
    return v.isNull() ? nula : Picture(QStringLiteral("0"), v) + u'%';
}

} // namespace

// `nota` is the invoice's sequence key, not its printed number. A missing printer raises an
// exception before any query is run, and `owner` serves only to find the windows that supply the
// party, the property and the row to refresh.
void ImprimeNotaEntradaNumerada(const FormaNumerada& f, QObject* owner, print::RDprint* impressora, double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    // The trailing space keeps the tag apart from the first column once it replaces %1 after
    // SELECT.
    const QString tag = f.tag.isEmpty() ? QString() : f.tag + u' ';
    // The party of the printing window's row when it stands on this invoice;
    // the rural property and the row that is numbered of the earlier window.
    const PartesDaLinha partes = PartesDaLinhaDoDono(owner, nota);
    JanelaNotaEntrada* janela = JanelaNotaEntradaNumeracao(owner);
    // This may be null, when no row of the window stands on the invoice; the number is then stored
    // without refreshing any row.
    db::Query* linhaNumerada = LinhaDaNota(janela, nota);
    std::optional<QVariantHash> propriedade;
    // An id of zero means that no property was chosen. The window pointer is tested first because
    // the id is read through it.
    if (f.propriedadeRural && janela && janela->IdPropriedade() != 0) {
        db::Query p(DataBaseName());
        p.open(QString::fromLatin1(kSqlPropriedade), {{QStringLiteral("propriedade"), janela->IdPropriedade()}});
        if (!p.eof()) {
            // The values are copied out because the query p ends with this block, while the field
            // lambdas need them during printing. If the id finds no row, `propriedade` stays empty
            // and the customer's own address is used.
            propriedade.emplace();
            for (const char* c : {"ENDERECO", "BAIRRO", "INSCRICAO_PRODUTOR", "CNPJ", "CIDADE", "CEP", "UF", "ID_PROPRIEDADE_RURAL"})
                propriedade->insert(QString::fromLatin1(c), p.fieldByName(c).value());
        }
    }
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    // A null party or carrier makes the NVL in the query fall back to the one recorded on the
    // invoice. A form without transportadoraDaJanela passes null on purpose, so the carrier picked
    // in the window does not affect it.
    q.open(QString::fromLatin1(kSqlNota).arg(tag),
           {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota},
            {QStringLiteral("CODIGO_CLIENTE"), partes.codigoCliente},
            {QStringLiteral("TRANSPORTADORA"), f.transportadoraDaJanela ? partes.transportadora : QVariant()}});
    print::RDprint& r = *impressora;
    AplicaPagina(r, f.pagina);
    TrabalhoImpressao trabalho(r);
    if (f.setupAposAbrir && !r.Setup())
        zelta::abort(); // cancelled: nothing numbered, nothing printed
    if (q.eof()) {
        trabalho.fechar(); // an empty document, no number given
        return;
    }
    // The same object makes the reservation and later the write, so it has to live until
    // GravaNumero at the end of the routine.
    NumeracaoImpressao numeracao(DataBaseName());
    const int empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    std::optional<double> novo;
    // Read again under the lock: another workstation may have numbered it since.
    const NotaLida lida = NotaEntradaLida(q, nota);
    // A null USO_INTERNO marks an invoice still without its number; GravaNumero sets it to 'I'.
    // `novo` therefore stays empty on a reprint, which uses the number already stored and ends
    // without writing.
    if (q.fieldByName("USO_INTERNO").isNull()) novo = ProximoNumeroCamdrel(numeracao.reserva(empresa, lida));
    const double numero = novo ? *novo : q.fieldByName("NOTA_ENTRADA").asFloat();
    // Read once here, so that printing the field on several pages does not read the configuration
    // again.
    const QString postoFiscal = QStringLiteral("CODIGO DO POSTO FISCAL: ") +
                                LeConfiguracao(QStringLiteral("CODIGO_POSTO_FISCAL_CAMDREL")).toString();
    const QString observacao = q.fieldByName("OBSERVACOES_CORPO").asString();
    // Dates as the date field's text, with the time when it has one.
    auto textoData = [&q](const char* coluna) {
        const QDateTime d = q.fieldByName(coluna).asDateTime();
        if (!d.isValid()) return QString();
        const QString dia = d.date().toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight counts as no time: 5 March 2024 at 00:00 gives "05/03/2024", and at 14:30 it
        // gives "05/03/2024 14:30:00".
        return d.time() == QTime(0, 0) ? dia : dia + d.toString(QStringLiteral(" HH:mm:ss"));
    };
    // The property's address in the customer's places, its CNPJ when it has one.
    auto endereco = [&](const QString& c) -> QVariant {
        static const std::pair<const char*, const char*> kDaPropriedade[] = {
            {"ENDERECO_CLIENTE", "ENDERECO"}, {"BAIRRO_CLIENTE", "BAIRRO"}, {"INSCRICAO_ESTADUAL_CLIENTE", "INSCRICAO_PRODUTOR"},
            {"CIDADE_CLIENTE", "CIDADE"},     {"CEP_CLIENTE", "CEP"},       {"UF_CLIENTE", "UF"}};
        // With a property, its value is returned even when blank, so one address is never a
        // mixture of the property's and the customer's. A column outside the table still comes
        // from the invoice query.
        if (propriedade)
            for (const auto& [cliente, coluna] : kDaPropriedade)
                if (c == QLatin1String(cliente)) return propriedade->value(QString::fromLatin1(coluna)).toString();
        return q.fieldByName(c).value();
    };
    // Computed names are answered first and any other name is taken as a column of the invoice
    // query. The lambda refers to local variables and to the current row of q, so q must stay on
    // that row until printing ends.
    const FonteDados campos = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NUMERO_IMPRESSO")) return NumeroCamdrel(numero);
        if (c == QLatin1String("CGC_CAMDREL")) {
            // Unlike the address, a blank CNPJ on the property falls back to the customer's.
            const QString cnpj = propriedade ? propriedade->value(QStringLiteral("CNPJ")).toString() : QString();
            return cnpj.isEmpty() ? q.fieldByName("CGC_CLIENTE").value() : QVariant(cnpj);
        }
        if (c == QLatin1String("POSTO_FISCAL")) return postoFiscal;
        if (c == QLatin1String("CLIENTE_CAMDREL"))
            return AplicaFormato(q.fieldByName("CODIGO_CLIENTE").value(), {}) + QStringLiteral("- ") +
                   q.fieldByName("RAZAO_SOCIAL_CLIENTE").asString();
        // The property query writes "null" for a missing district, city or state, and semNull
        // turns that word back into an empty value so that it is not printed.
        if (c == QLatin1String("BAIRRO_CAMDREL")) return semNull(endereco(QStringLiteral("BAIRRO_CLIENTE")));
        if (c == QLatin1String("CIDADE_CAMDREL")) return semNull(endereco(QStringLiteral("CIDADE_CLIENTE")));
        if (c == QLatin1String("UF_CAMDREL")) return semNull(endereco(QStringLiteral("UF_CLIENTE")));
        if (c == QLatin1String("CEP_CAMDREL")) return endereco(QStringLiteral("CEP_CLIENTE")).toString();
        if (c == QLatin1String("CEP_CAMDREL_TRACO")) {
            const QString cep = endereco(QStringLiteral("CEP_CLIENTE")).toString();
            // An eight-digit code such as "12345678" becomes "12345-678"; an empty one stays empty
            // instead of printing a lone hyphen.
            return cep.isEmpty() ? cep : cep.left(5) + u'-' + cep.mid(5, 3);
        }
        if (c == QLatin1String("DATA_EMISSAO_TEXTO")) return textoData("DATA_EMISSAO");
        if (c == QLatin1String("DATA_ENTRADA_DIA")) return textoData("DATA_ENTRADA").left(10);
        // The first ten characters are the date, so this is the rest, with its leading space: "
        // 14:30:00". It is empty when the entry has no time.
        if (c == QLatin1String("DATA_ENTRADA_HORA")) return textoData("DATA_ENTRADA").mid(10, 20);
        // The three fields are consecutive slices of 80 characters. An observation of 200
        // characters gives 80, 80 and 40; a slice that begins past the end is empty.
        if (c == QLatin1String("OBSERVACAO_1")) return observacao.mid(0, 80);
        if (c == QLatin1String("OBSERVACAO_2")) return observacao.mid(80, 80);
        if (c == QLatin1String("OBSERVACAO_3")) return observacao.mid(160, 80).trimmed();
        if (c == QLatin1String("ENDERECO_CLIENTE") || c == QLatin1String("INSCRICAO_ESTADUAL_CLIENTE")) return endereco(c);
        return q.fieldByName(c).value();
    };
    db::Query itens(DataBaseName());
    itens.open(QString::fromLatin1(kSqlItens).arg(tag), {{QStringLiteral("sequencial_nota_entrada"), nota}});
    // The items are held in memory, so their count is known before the first page is laid out and
    // rate texts can be added to them.
    LinhasLayout linhas = LinhasDoConjunto(itens);
    for (QVariantHash& l : linhas) {
        // These two keys do not exist in the query, so they must be inserted before printing and
        // also be listed among the columns of "itens" below.
        l.insert(QStringLiteral("TAXA_ICMS"), TextoTaxa(l.value(QStringLiteral("ALIQUOTA_ICMS")), f.taxaNula));
        l.insert(QStringLiteral("TAXA_IPI"), TextoTaxa(l.value(QStringLiteral("ALIQUOTA_IPI")), f.taxaNula));
    }
    // The pages the items are thought to fill: the observation's lines go below by as many.
    const int orcamento = PaginasContinuacao(int(linhas.size()), f.itensOrcamento);
    // The mask comes before the prefix in both lists, because it has to work on the number and not
    // on a text that already has its label.
    const std::vector<Passo> totalSaida = {mascara("##,###,##0.00"), prefixo("A TRANSPORTAR....    ")};
    const std::vector<Passo> totalEntrada = {mascara("###,###,##0.00"), prefixo("DE TRANSPORTE .....  ")};
    const std::vector<Posicao> saida = {{0, f.colunaSaida, QStringLiteral("TOTAL"), totalSaida, {}, {}, true}};
    const std::vector<Posicao> entrada = {{0, f.colunaEntrada, QStringLiteral("TOTAL"), totalEntrada, {}, {}, true}};
    const std::vector<Posicao> linhaObservacao = {{0, f.colunaObservacao, QStringLiteral("TEXTO"), {}, {}, {}, true}};

    DescricaoLayout descricao;
    descricao.cabecalho = {{QStringLiteral("nota"), f.cabecalho}};
    BandaLayout banda;
    // The source names used in the description ("nota", "itens", "observacao",
    // "observacaoEmLinhas") are the keys under which the data is registered in `dados` below; the
    // two sides have to be changed together.
    banda.fonte = QStringLiteral("itens");
    banda.colunaTotal = QStringLiteral("VALOR_TOTAL");
    banda.area.R = f.capacidade;
    banda.area.linhaInicial = f.linhaInicial;
    banda.tipos = {{QString(), f.item}};
    // This footer belongs to the pages that continue, while f.final is printed by the last block,
    // once the items are done.
    banda.rodapeContinuacao = {QStringLiteral("nota"), f.rodapeContinua};
    banda.transporteOrcamento = BandaLayout::TransporteOrcamento{saida, entrada, f.itensOrcamento, f.linhaAposQuebra};
    descricao.banda = banda;
    descricao.blocos = {
        {.tipo = BlocoLayout::Resumo,
         .fonte = QStringLiteral("observacao"),
         .linha = f.linhaObservacaoLinhas + orcamento - 1,
         .mapa = linhaObservacao,
         .quando = QStringLiteral("observacaoEmLinhas")},
        {.tipo = BlocoLayout::Mapa, .fonte = QStringLiteral("nota"), .mapa = f.final},
    };
    DadosLayout dados;
    dados.campos.insert(QStringLiteral("nota"), campos);
    dados.linhas.insert(QStringLiteral("itens"), [&linhas] { return linhas; });
    // An empty observation yields no rows, not one blank row.
    dados.linhas.insert(QStringLiteral("observacao"), [&observacao] {
        LinhasLayout textos;
        if (!observacao.isEmpty())
            for (const QString& t : LinhasQuebradas(observacao)) textos.push_back({{QStringLiteral("TEXTO"), t}});
        return textos;
    });
    // A form whose linhaObservacaoLinhas is zero does not print the observation as a block of
    // lines; it can still place the OBSERVACAO_1 to OBSERVACAO_3 fields through its own maps.
    dados.condicoes.insert(QStringLiteral("observacaoEmLinhas"), [&f] { return f.linhaObservacaoLinhas > 0; });
    // The extra names repeat those that `campos` and the item loop compute. A new computed field
    // has to be added here too, since the query text alone does not reveal it to the check that
    // follows.
    descricao.colunas = {
        {QStringLiteral("nota"),
         ColunasDaConsulta(QString::fromLatin1(kSqlNota).arg(tag),
                           {"NUMERO_IMPRESSO", "CGC_CAMDREL", "POSTO_FISCAL", "CLIENTE_CAMDREL", "BAIRRO_CAMDREL",
                            "CIDADE_CAMDREL", "UF_CAMDREL", "CEP_CAMDREL", "CEP_CAMDREL_TRACO", "DATA_EMISSAO_TEXTO",
                            "DATA_ENTRADA_DIA", "DATA_ENTRADA_HORA", "OBSERVACAO_1", "OBSERVACAO_2", "OBSERVACAO_3"})},
        {QStringLiteral("itens"), ColunasDaConsulta(QString::fromLatin1(kSqlItens).arg(tag), {"TAXA_ICMS", "TAXA_IPI"})},
        {QStringLiteral("observacao"), {QStringLiteral("TEXTO")}},
    };
    // The description is checked before ImprimeDescricao puts anything on the page.
    VerificaDescricao(QStringLiteral("NotaEntradaNumerada"), descricao);
    ImprimeDescricao(r, descricao, dados);
    trabalho.fechar();
    if (!novo) return;
    const std::optional<double> idPropriedade =
        propriedade ? std::optional<double>(propriedade->value(QStringLiteral("ID_PROPRIEDADE_RURAL")).toDouble())
                    : std::nullopt;
    // Reached only after the job has closed, so an exception during printing leaves the invoice
    // without a stored number. `lida`, the state read before the reservation, is handed over again
    // with the write.
    GravaNumero(numeracao, empresa, *novo, nota, lida, idPropriedade);
    // Only once stored: a failed write leaves the window's row as it was.
    if (linhaNumerada) MostraNumeroNaLinha(*linhaNumerada, *novo, idPropriedade);
}

} // namespace zelta::layouts
