// The server's side of billing a load: the outgoing invoices of its orders
// with their items, NF-e rows and receivable titles, advance billing of a
// container load, the merchant invoices, the digitable lines the DANFE
// prints, the load's MDF-e, and the text helpers the renumbering uses.
#include "server/StandIns.h"
#include "server/NFeSaida.h"

#include "platform/core/Decimal.h"
#include "platform/core/TextEncoding.h"

#include <unordered_map>
#include <QHash>
#include <QDateTime>
#include <QRegularExpression>
#include <initializer_list>
#include <utility>

namespace zelta::server {

using namespace db::oracompat;
using core::Decimal;
using core::Rounding;

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

db::Result executa(RoutineCall& call, const QString& sql, Binds binds = {}) {
    db::Params p;
    for (const auto& [nome, valor] : binds)
        p.append(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(sql, p);
}

db::Result executa(RoutineCall& call, const char* sql, Binds binds = {}) {
    return executa(call, QString::fromUtf8(sql), binds);
}

QVariant valor(RoutineCall& call, const char* sql, Binds binds = {}) {
    return executa(call, sql, binds).rows.value(0).value(0);
}

[[noreturn]] void erroAplicacao(const QString& mensagem) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + mensagem, 20001);
}

Routine rotina(const char* nome, Routine::Kind tipo, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = tipo;
    r.variadic = true;
    r.body = std::move(corpo);
    return r;
}

QVariant exigeRomaneio(RoutineCall& call) {
    const QVariant romaneio = call.args.value(0);
    if (romaneio.isNull() || valor(call, "SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
                                   {{"R", romaneio}})
                                     .toInt() == 0)
        erroAplicacao(QStringLiteral("Romaneio %1 não encontrado.").arg(romaneio.toString()));
    return romaneio;
}

// The billing day: the one given, else the company's open billing day.
QVariant diaFaturamento(RoutineCall& call, const QVariant& dada, const QVariant& empresa) {
    if (!dada.isNull() && dada.toDateTime().isValid()) return QDateTime(dada.toDateTime().date(), QTime(0, 0));
    return valor(call, "SELECT TRUNC(ZELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:E)) FROM DUAL", {{"E", empresa}});
}

struct Pedido {
    QVariant id, empresa, cliente, categoria, especie, condicao, representante, transportadora;
};

Decimal decimal(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromVariant(v); }
// Money as the NUMBER columns take it (the engine reads a double to 15 digits).
QVariant numero(const Decimal& d) { return d.toVariant(); }
// The database's ROUND to cents.
Decimal centavos(const Decimal& d) { return d.rounded(2, Rounding::HalfUp); }

// One billed item of an order: what it is billed by (weight for a product
// sold by the kilo, the shipped units otherwise, as the load's totals value
// it), its value and its taxes.
struct ItemFaturado {
    QVariant itemPedido, produto, quantidade;
    Decimal peso, bruto, unitario, faturado, valor;
    QString unidade, codigo, descricao, ncm;
    QVariant grupoIcms;
    bool semPreco = false;
    QString cstIcms = QStringLiteral("041");
    Decimal reducaoIcms, aliquotaIcms, baseIcms, icms;
    QString cstPisCofins = QStringLiteral("07");
    Decimal aliquotaPis, aliquotaCofins, basePisCofins, pis, cofins;
};

// The taxes of an item from the tax rules: ICMS by the product's ICMS group,
// the order's category and the destination region of the customer's state
// (an item without a rule is refused: a sale never leaves untaxed through a
// gap in the register); PIS and COFINS by the company's outgoing
// situation "01" at its incidence's rates (exempt, CST 07, without one); IPI
// not taxed (CST 53, the meat chapters of the IPI table).
// The ICMS rule of an item: its group's rule for the order's category and the
// destination region of the customer's state; empty without one.
// What one billing of a load reads again and again and does not itself write:
// the ICMS rule of a product group, category and state, and the PIS and
// COFINS rates of an incidence, each read once for the load's items.
struct RegrasDoFaturamento {
    QHash<QString, QVariantList> icms;
    QHash<QString, db::Result> pisCofins;
};

QString chaveDe(std::initializer_list<QVariant> valores) {
    QStringList partes;
    for (const QVariant& v : valores) partes << (v.isNull() ? QStringLiteral("\\0") : v.toString());
    return partes.join(u'\x1f');
}

QVariantList regraIcms(RoutineCall& call, RegrasDoFaturamento& regras, const ItemFaturado& i, const Pedido& p,
                       const QVariant& uf) {
    const QString chave = chaveDe({i.grupoIcms, p.categoria, uf});
    if (const auto lida = regras.icms.constFind(chave); lida != regras.icms.cend()) return *lida;
    return regras.icms[chave] = executa(call,
                   "SELECT NVL(G.ALIQUOTA, 0), NVL(G.REDUCAO, 0), NVL(G.CODIGO_SITUACAO_TRIBUTARIA, '000') "
                   "  FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO ES "
                   " WHERE G.SEQUENCIAL_GRUPO_ICMS = :G AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND ES.UF = :UF "
                   "   AND G.DESTINO = ES.CODIGO_REGIAO_UF",
                   {{"G", i.grupoIcms}, {"CAT", p.categoria}, {"UF", uf}})
        .rows.value(0);
}

QString semRegraIcms(RoutineCall& call, const ItemFaturado& i, const Pedido& p, const QVariant& uf) {
    const QVariantList grupo =
        executa(call,
                "SELECT (SELECT MAX(G.CODIGO_GRUPO_ICMS) FROM ZELTA_VEN.GRUPO_ICMS G "
                "         WHERE G.SEQUENCIAL_GRUPO_ICMS = :G), "
                "       (SELECT MAX(ES.CODIGO_REGIAO_UF) FROM ZELTA_MAT.ESTADO ES WHERE ES.UF = :UF) FROM DUAL",
                {{"G", i.grupoIcms}, {"UF", uf}})
            .rows.value(0);
    const QString codigoGrupo = grupo.value(0).toString();
    return QStringLiteral(
               "Pedido %1, produto %2 - %3: Verifique o Grupo de ICMS: %4. Não localizado Item para o "
               "Destino: %5 e Categoria: %6")
        .arg(p.id.toString(), i.codigo, i.descricao,
             codigoGrupo.isEmpty() ? QStringLiteral("(não informado no cadastro do produto)") : codigoGrupo,
             grupo.value(1).isNull() ? uf.toString() : grupo.value(1).toString(), p.categoria.toString());
}

void tributa(RoutineCall& call, RegrasDoFaturamento& regras, ItemFaturado& i, const Pedido& p, const QVariant& uf,
             const QVariant& incidencia) {
    const QVariantList regra = regraIcms(call, regras, i, p, uf);
    if (regra.isEmpty()) erroAplicacao(semRegraIcms(call, i, p, uf));
    i.aliquotaIcms = decimal(regra.value(0));
    i.reducaoIcms = decimal(regra.value(1));
    i.cstIcms = regra.value(2).toString().rightJustified(3, u'0');
    const QString cst = i.cstIcms.mid(1);
    if (cst == QLatin1String("00") || cst == QLatin1String("20")) {
        const Decimal reducao = cst == QLatin1String("20") ? i.reducaoIcms : Decimal();
        i.baseIcms = centavos(i.valor - i.valor.percent(reducao));
        i.icms = centavos(i.baseIcms.percent(i.aliquotaIcms));
    } else {
        i.aliquotaIcms = Decimal();
    }
    const QString chaveIncidencia = chaveDe({incidencia});
    auto lidas = regras.pisCofins.find(chaveIncidencia);
    if (lidas == regras.pisCofins.end())
        lidas = regras.pisCofins.insert(chaveIncidencia, executa(
        call,
        "SELECT DECODE(:INC, 2, ALIQ_PIS_CUMULATIVO, ALIQ_PIS_NAO_CUMULATIVO), "
        "       DECODE(:INC, 2, ALIQ_COFINS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) "
        "  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '01' AND OPERACAO = 'S'",
        {{"INC", incidencia}}));
    const db::Result& pis = *lidas;
    if (!pis.rows.isEmpty() && !pis.rows[0].value(0).isNull()) {
        i.cstPisCofins = QStringLiteral("01");
        i.aliquotaPis = decimal(pis.rows[0].value(0));
        i.aliquotaCofins = decimal(pis.rows[0].value(1));
        i.basePisCofins = i.valor;
        i.pis = centavos(i.basePisCofins.percent(i.aliquotaPis));
        i.cofins = centavos(i.basePisCofins.percent(i.aliquotaCofins));
    }
}

// The order's items as billed, numbered in order.
QList<ItemFaturado> itensFaturados(RoutineCall& call, const Pedido& p) {
    const db::Result itens =
        executa(call,
                "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE_EXPEDIDO, 0), "
                "NVL(I.QUANTIDADE_PESO, 0), "
                "       NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_PESO, 0)), I.VALOR_UNITARIO, "
                "       NVL(I.TIPO_UNIDADE_MEDIDA, 'P'), NVL(PR.CODIGO_UNIDADE_MEDIDA, ' '), NVL(PR.PESO_LIQUIDO, 0), "
                "NVL(I.QUANTIDADE, 0), "
                "       PR.CODIGO_PRODUTO, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO), CF.CODIGO_NCM, "
                "PR.SEQUENCIAL_GRUPO_ICMS "
                "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_FIS.CLASSIFICACAO_FISCAL CF "
                " WHERE I.SEQUENCIAL_PEDIDO = :P AND NVL(I.CANCELADO, 0) = 0 AND PR.SEQUENCIAL_PRODUTO (+) = "
                "I.SEQUENCIAL_PRODUTO "
                "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = PR.ID_CLASSIFICACAO_FISCAL "
                " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
                {{"P", p.id}});
    QList<ItemFaturado> lista;
    for (const QVariantList& l : itens.rows) {
        ItemFaturado i;
        i.itemPedido = l.value(0);
        i.produto = l.value(1);
        const Decimal expedido = decimal(l.value(2)), pedido = decimal(l.value(9));
        i.peso = decimal(l.value(3));
        i.bruto = decimal(l.value(4));
        i.unitario = decimal(l.value(5));
        i.semPreco = l.value(5).isNull() || i.unitario.isZero() || i.unitario.isNegative();
        const bool unidades = l.value(6).toString() == QLatin1String("U");
        const QString unidadeProduto = l.value(7).toString().trimmed();
        if (unidades && unidadeProduto == QLatin1String("KG")) {
            // Units of a product sold by the kilo: their weight, or the units at the product's net weight.
            if (i.peso.isZero()) i.peso = pedido * decimal(l.value(8));
            i.faturado = i.peso;
            i.unidade = QStringLiteral("KG");
        } else if (unidades) {
            i.faturado = expedido.isZero() ? pedido : expedido;
            i.unidade = unidadeProduto.isEmpty() ? QStringLiteral("UN") : unidadeProduto;
        } else {
            i.faturado = i.peso.isZero() ? pedido : i.peso;
            i.unidade = QStringLiteral("KG");
        }
        i.quantidade = numero(expedido.isZero() ? pedido : expedido);
        i.valor = centavos(i.faturado * i.unitario);
        i.codigo = l.value(10).toString();
        i.descricao = l.value(11).toString();
        i.ncm = l.value(12).toString().remove(u'.');
        i.grupoIcms = l.value(13);
        lista << i;
    }
    return lista;
}

// A city's name as registers spell it in different ways: no accents, no case, single blanks.
QString chaveCidade(const QString& nome) { return core::foldAccents(nome).toUpper().simplified(); }

// The customer's municipality as the NF-e names it: the city of its postal code
// when the postal register has it, else the city of its register by name in
// its state (the layout's code for a foreign one). The code is null when
// neither is a city with its IBGE code.
struct Municipio {
    QVariant codigo;
    QString nome;
};

Municipio municipioCliente(RoutineCall& call, const QVariant& cliente) {
    const QVariantList porCep =
        executa(call,
                "SELECT CI.CODIGO_MUNICIPIO_IBGE, NVL(CI.NOME, CI.DESCRICAO) "
                "  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE CI "
                " WHERE C.CODIGO_CLIENTE = :C AND CE.CEP = C.CEP AND CI.CODIGO_CIDADE = CE.CODIGO_CIDADE "
                "   AND CI.CODIGO_MUNICIPIO_IBGE IS NOT NULL",
                {{"C", cliente}})
            .rows.value(0);
    if (!porCep.isEmpty()) return {porCep.value(0), porCep.value(1).toString()};
    const QVariantList c =
        executa(call, "SELECT CIDADE, UF FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", {{"C", cliente}})
            .rows.value(0);
    // The layout's code of a foreign recipient's municipality.
    if (c.value(1).toString() == QLatin1String("EX")) return {9999999, QStringLiteral("EXTERIOR")};
    const QString nome = chaveCidade(c.value(0).toString());
    if (!nome.isEmpty()) {
        const db::Result cidades =
            executa(call,
                    "SELECT CODIGO_MUNICIPIO_IBGE, NVL(NOME, DESCRICAO) FROM ZELTA_FIN.CIDADE "
                    " WHERE UF = :UF AND CODIGO_MUNICIPIO_IBGE IS NOT NULL ORDER BY CODIGO_CIDADE",
                    {{"UF", c.value(1)}});
        for (const QVariantList& cidade : cidades.rows)
            if (chaveCidade(cidade.value(1).toString()) == nome) return {cidade.value(0), cidade.value(1).toString()};
    }
    return {QVariant(), c.value(0).toString()};
}

// What an order lacks to be billed: a registered customer in a municipality
// with its IBGE code, a category, and items with a product, a price, the
// product's fiscal classification and an ICMS rule. Each line names the order
// and the item and says what to fix.
// `municipio` is the customer's municipality found on the way.
QStringList problemasParaFaturar(RoutineCall& call, RegrasDoFaturamento& regras, const Pedido& p,
                                 const QList<ItemFaturado>& itens, Municipio& municipio) {
    QStringList problemas;
    const QVariantList cliente =
        executa(call, "SELECT NVL(RAZAO_SOCIAL, NOME), CIDADE, UF FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                {{"C", p.cliente}})
            .rows.value(0);
    if (p.cliente.isNull() || cliente.isEmpty())
        return {
            QStringLiteral("Pedido %1 sem cliente cadastrado%2. Informe o cliente do pedido antes de faturar.")
                .arg(p.id.toString(), p.cliente.isNull()
                                          ? QString()
                                          : QStringLiteral(" (cliente %1 não encontrado)").arg(p.cliente.toString()))};
    if (p.categoria.isNull())
        problemas << QStringLiteral(
                         "Pedido %1 sem categoria de pedido. Informe a categoria do pedido antes de faturar.")
                         .arg(p.id.toString());
    static const QRegularExpression ncm(QStringLiteral("^[0-9]{8}$"));
    for (const ItemFaturado& i : itens) {
        if (i.produto.isNull()) {
            problemas << QStringLiteral(
                             "Pedido %1, item %2: item sem produto. Informe o produto do item ou cancele-o "
                             "antes de faturar.")
                             .arg(p.id.toString(), i.itemPedido.toString());
            continue;
        }
        if (i.semPreco)
            problemas << QStringLiteral(
                             "Pedido %1, item %2 (produto %3 - %4): item sem preço unitário. Informe o "
                             "preço do item no pedido antes de faturar.")
                             .arg(p.id.toString(), i.itemPedido.toString(), i.codigo, i.descricao);
        if (!ncm.match(i.ncm).hasMatch())
            problemas << QStringLiteral(
                             "Pedido %1: Classificação Fiscal (NCM) não informada para o produto %2 - %3, "
                             "deve ser informada no Cadastro do produto!")
                             .arg(p.id.toString(), i.codigo, i.descricao);
        if (!p.categoria.isNull() && regraIcms(call, regras, i, p, cliente.value(2)).isEmpty())
            problemas << semRegraIcms(call, i, p, cliente.value(2));
    }
    municipio = municipioCliente(call, p.cliente);
    if (municipio.codigo.isNull())
        problemas << QStringLiteral(
                         "Pedido %1: o município do cliente %2 - %3 (%4/%5) não tem código do IBGE. "
                         "Informe no cadastro do cliente uma cidade cadastrada com o código do IBGE, ou um "
                         "CEP dessa cidade, antes de faturar.")
                         .arg(p.id.toString(), p.cliente.toString(), cliente.value(0).toString(),
                              cliente.value(1).toString().isEmpty() ? QStringLiteral("sem cidade")
                                                                    : cliente.value(1).toString(),
                              cliente.value(2).toString());
    return problemas;
}

// One field the authority's layout requires of a note, as the record sent to
// the manager will carry it: its value must match the layout's form.
struct CampoExigido {
    const char* coluna;  // of the note's record view
    const char* formato; // the layout's pattern
    const char* descricao;
    const char* correcao;
};

// What the layout requires of the issuer, the recipient and the note itself,
// checked on the record view the manager's record is read from.
const CampoExigido kCamposNota[] = {
    {"CHAVE_ACESSO", "^[0-9]{44}$", "a chave de acesso", "verifique o CNPJ e a UF da empresa"},
    {"CODIGO_UF_EMITENTE", "^[0-9]{2}$", "o código do IBGE da UF do emitente",
     "informe o código do IBGE da UF da empresa no cadastro de estados"},
    {"CODIGO_MUNICIPIO_FG", "^[0-9]{7}$", "o município do fato gerador (cMunFG)",
     "informe o código do IBGE do município no cadastro da empresa"},
    {"EMIT_CNPJ_CPF", "^([0-9]{14}|[0-9]{11})$", "o CNPJ do emitente", "corrija o CNPJ no cadastro da empresa"},
    {"EMIT_NOME", "^\\S.{0,58}\\S$", "a razão social do emitente (2 a 60 letras)", "corrija o cadastro da empresa"},
    {"EMIT_LOGRADOURO", "^\\S.{0,58}\\S$", "o logradouro do emitente", "informe o endereço no cadastro da empresa"},
    {"EMIT_NUMERO", "^\\S(.{0,58}\\S)?$", "o número do endereço do emitente",
     "informe o número (ou S/N) no cadastro da empresa"},
    {"EMIT_BAIRRO", "^\\S.{0,58}\\S$", "o bairro do emitente", "informe o bairro no cadastro da empresa"},
    {"EMIT_CODIGO_MUNICIPIO", "^[0-9]{7}$", "o código do IBGE do município do emitente",
     "informe o código do município no cadastro da empresa"},
    {"EMIT_MUNICIPIO", "^\\S.{0,58}\\S$", "o município do emitente", "informe o município no cadastro da empresa"},
    {"EMIT_UF", "^[A-Z]{2}$", "a UF do emitente", "informe a UF no cadastro da empresa"},
    {"EMIT_CEP", "^[0-9]{8}$", "o CEP do emitente (8 dígitos)", "corrija o CEP no cadastro da empresa"},
    {"EMIT_IE", "^([0-9]{2,14}|ISENTO)$", "a inscrição estadual do emitente",
     "corrija a inscrição estadual no cadastro da empresa"},
    {"EMIT_CRT", "^[1-4]$", "o regime tributário (CRT) do emitente",
     "informe o regime tributário no cadastro da empresa"},
    {"DEST_NOME", "^\\S.{0,58}\\S$", "a razão social do destinatário (2 a 60 letras)",
     "corrija a razão social no cadastro do cliente"},
    {"DEST_LOGRADOURO", "^\\S.{0,58}\\S$", "o logradouro do destinatário", "informe o endereço no cadastro do cliente"},
    {"DEST_NUMERO", "^\\S(.{0,58}\\S)?$", "o número do endereço do destinatário",
     "informe o número (ou S/N) no cadastro do cliente"},
    {"DEST_BAIRRO", "^\\S.{0,58}\\S$", "o bairro do destinatário", "informe o bairro no cadastro do cliente"},
    {"DEST_CODIGO_MUNICIPIO", "^[0-9]{7}$", "o código do IBGE do município do destinatário",
     "informe a cidade (ou o CEP) no cadastro do cliente"},
    {"DEST_MUNICIPIO", "^\\S.{0,58}\\S$", "o município do destinatário", "informe a cidade no cadastro do cliente"},
    {"DEST_UF", "^[A-Z]{2}$", "a UF do destinatário", "informe a UF no cadastro do cliente"},
    {"DEST_CEP", "^([0-9]{8})?$", "o CEP do destinatário (8 dígitos)", "corrija o CEP no cadastro do cliente"},
};

// The same of every item of the note.
const CampoExigido kCamposItem[] = {
    {"CODIGO_PRODUTO", "^\\S(.{0,58}\\S)?$", "o código do produto", "corrija o cadastro do produto"},
    {"DESCRICAO_PRODUTO", "^\\S(.{0,118}\\S)?$", "a descrição do produto (até 120 letras)",
     "corrija a descrição no cadastro do produto"},
    {"CODIGO_NCM", "^([0-9]{8}|[0-9]{2})$", "o NCM do produto",
     "informe a Classificação Fiscal no cadastro do produto"},
    {"CFOP", "^[1-7][0-9]{3}$", "o CFOP", "verifique a natureza de operação da categoria do pedido"},
    {"UNIDADE_COMERCIAL", "^\\S(.{0,4}\\S)?$", "a unidade comercial", "informe a unidade no cadastro do produto"},
    {"CST_ICMS", "^[0-8][0-9]{2}$", "a situação tributária do ICMS", "verifique o Grupo de ICMS do produto"},
};

QString textoCampo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

template <std::size_t N>
QString colunasExigidas(const CampoExigido (&campos)[N]) {
    QStringList colunas;
    for (const CampoExigido& c : campos) colunas << QString::fromLatin1(c.coluna);
    return colunas.join(QStringLiteral(", "));
}

// The layout's pattern, compiled once a thread: the check runs on every field of every note and item billed.
const QRegularExpression& padraoDoCampo(const CampoExigido& c) {
    thread_local std::unordered_map<const char*, QRegularExpression> compilados;
    auto it = compilados.find(c.formato);
    if (it == compilados.end()) {
        QRegularExpression padrao(QString::fromLatin1(c.formato));
        padrao.optimize();
        it = compilados.emplace(c.formato, std::move(padrao)).first;
    }
    return it->second;
}

// The first of `campos` whose value (the row's from `inicio` on, in order) the layout would refuse; null when none.
template <std::size_t N>
const CampoExigido* campoRecusado(const CampoExigido (&campos)[N], const QVariantList& linha, int inicio) {
    for (const CampoExigido& c : campos)
        if (!padraoDoCampo(c).match(textoCampo(linha.value(inicio++))).hasMatch()) return &c;
    return nullptr;
}

// Before a note in typing reaches the manager: what the authority's layout
// requires of it, read back as the manager's record reads it. A note that
// would be turned away is refused here, naming the note, the field and the fix.
void confereNFe(RoutineCall& call, const QVariant& idNfe, const QVariant& numeroNota, const Pedido& p) {
    const auto recusa = [&](const QString& campo, const QString& correcao) {
        erroAplicacao(QStringLiteral("Nota fiscal %1 (pedido %2) não pode ser enviada à SEFAZ. Não informado ou "
                                     "inválido: %3. Para corrigir: %4.")
                          .arg(numeroNota.toString(), p.id.toString(), campo, correcao));
    };
    const db::Result nota =
        executa(call,
                QStringLiteral("SELECT %1, DEST_CNPJ_CPF, DEST_INDICADOR_IE, DEST_IE, DEST_UF FROM ZELTA_NFE.VW_NFE2 "
                               " WHERE ID_NOTA_FISCAL = :NF")
                    .arg(colunasExigidas(kCamposNota)),
                {{"NF", idNfe}});
    const QVariantList n = nota.rows.value(0);
    if (n.isEmpty()) recusa(QStringLiteral("o registro da NF-e"), QStringLiteral("verifique o cadastro do cliente"));
    if (const CampoExigido* c = campoRecusado(kCamposNota, n, 0))
        recusa(QString::fromUtf8(c->descricao), QString::fromUtf8(c->correcao));
    const int coluna = int(std::size(kCamposNota));
    const QString uf = textoCampo(n.value(coluna + 3));
    const QString documento = textoCampo(n.value(coluna));
    static const QRegularExpression cnpjCpf(QStringLiteral("^([0-9]{14}|[0-9]{11})$"));
    if (uf != QLatin1String("EX") && !cnpjCpf.match(documento).hasMatch())
        recusa(QStringLiteral("o CNPJ/CPF do destinatário"), QStringLiteral("corrija o CNPJ no cadastro do cliente"));
    static const QRegularExpression ie(QStringLiteral("^[0-9]{2,14}$"));
    if (n.value(coluna + 1).toInt() == 1 && !ie.match(textoCampo(n.value(coluna + 2))).hasMatch())
        recusa(QStringLiteral("a inscrição estadual do destinatário"),
               QStringLiteral("corrija a inscrição estadual no cadastro do cliente"));

    const db::Result itens =
        executa(call,
                QStringLiteral("SELECT NUMERO_ITEM, QUANTIDADE_COMERCIAL, %1 FROM ZELTA_NFE.ITEM_NOTA "
                               " WHERE ID_NOTA_FISCAL = :NF ORDER BY NUMERO_ITEM")
                    .arg(colunasExigidas(kCamposItem)),
                {{"NF", idNfe}});
    if (itens.rows.isEmpty())
        recusa(QStringLiteral("os itens da nota"), QStringLiteral("verifique os itens do pedido"));
    for (const QVariantList& item : itens.rows) {
        const QString doItem = QStringLiteral(" (item %1)").arg(item.value(0).toString());
        const Decimal quantidade = decimal(item.value(1));
        if (quantidade.isZero() || quantidade.isNegative())
            recusa(QStringLiteral("a quantidade") + doItem,
                   QStringLiteral("verifique a quantidade expedida do pedido"));
        if (const CampoExigido* c = campoRecusado(kCamposItem, item, 2))
            recusa(QString::fromUtf8(c->descricao) + doItem, QString::fromUtf8(c->correcao));
    }
}

// One invoice of an order: its items, its NF-e row in typing with the NF-e's
// items and their taxes, instalments and means of payment, its titles by the
// instalments of the payment condition (one on the day without them); the
// order becomes billed. Answers the invoice id, null for an order without
// billable items.
// The items and the municipality are the ones the load's checks read.
QVariant faturaPedido(RoutineCall& call, RegrasDoFaturamento& regras, const Pedido& p, QList<ItemFaturado> itens,
                      const Municipio& municipio, const QVariant& romaneio, const QVariant& dia) {
    if (itens.isEmpty()) return QVariant();
    const db::Result destino =
        executa(call,
                "SELECT C.UF, NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), E.UF, "
                "       CASE WHEN C.UF = 'EX' THEN 7101 WHEN C.UF = E.UF THEN 5101 ELSE 6101 END "
                "  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIS.EMPRESA E WHERE C.CODIGO_CLIENTE = :C AND E.CODIGO_EMPRESA = :E",
                {{"C", p.cliente}, {"E", p.empresa}});
    const QVariantList d = destino.rows.value(0);
    const QVariant cfop = d.value(3).isNull() ? QVariant(5101) : d.value(3);
    Decimal total, liquido, bruto, baseIcms, icms, pis, cofins;
    for (ItemFaturado& i : itens) {
        tributa(call, regras, i, p, d.value(0), d.value(1));
        total += i.valor;
        liquido += i.peso;
        bruto += i.bruto;
        baseIcms += i.baseIcms;
        icms += i.icms;
        pis += i.pis;
        cofins += i.cofins;
    }
    const QVariant nota = valor(call, "SELECT ZELTA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL");
    const QVariant idNfe = valor(call, "SELECT ZELTA_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL");
    const QVariant numeroNota = valor(
        call, "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND SERIE = '1'",
        {{"E", p.empresa}});
    executa(
        call,
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, ESPECIE, SERIE, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, "
        "VALOR_TOTAL, "
        " SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_CATEGORIA_PEDIDO, PESO_LIQUIDO, PESO_BRUTO, "
        " ORIGEM, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE, FRETE, ALIQUOTA_FRETE) "
        "VALUES (:NS, :E, :NUM, :NF, :R, :P, 'NF', '1', :DIA, :DIA, :TOTAL, :TOTAL, 'G', :C, :T, :CAT, :LIQ, :BRUTO, "
        " 'A', :ESP, :COND, 'C', 0, 0)",
        {{"NS", nota},
         {"E", p.empresa},
         {"NUM", numeroNota},
         {"NF", idNfe},
         {"R", romaneio},
         {"P", p.id},
         {"DIA", dia},
         {"TOTAL", numero(total)},
         {"C", p.cliente},
         {"T", p.transportadora},
         {"CAT", p.categoria},
         {"LIQ", numero(liquido)},
         {"BRUTO", numero(bruto)},
         {"ESP", p.especie},
         {"COND", p.condicao}});
    for (const ItemFaturado& i : itens)
        executa(call,
                "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, "
                " SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, "
                "CODIGO_NATUREZA_OPERACAO, "
                " CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, "
                "SITUACAO_TRIBUTARIA_PIS, "
                " BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, "
                "BASE_CALCULO_COFINS, "
                " ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE) "
                "VALUES (ZELTA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL, :NS, :PR, :IP, :Q, :PESO, :VU, :UN, :CFOP, :CST, "
                ":BICMS, :AICMS, "
                " :ICMS, :CSTPIS, :BPIS, :APIS, :PIS, :CSTPIS, :BPIS, :ACOF, :COF)",
                {{"NS", nota},
                 {"PR", i.produto},
                 {"IP", i.itemPedido},
                 {"Q", i.quantidade},
                 {"PESO", numero(i.unidade == QLatin1String("KG") ? i.faturado : i.peso)},
                 {"VU", numero(i.unitario)},
                 {"UN", i.unidade},
                 {"CFOP", cfop},
                 {"CST", i.cstIcms},
                 {"BICMS", numero(i.baseIcms)},
                 {"AICMS", numero(i.aliquotaIcms)},
                 {"ICMS", numero(i.icms)},
                 {"CSTPIS", QStringLiteral("0") + i.cstPisCofins},
                 {"BPIS", numero(i.basePisCofins)},
                 {"APIS", numero(i.aliquotaPis)},
                 {"PIS", numero(i.pis)},
                 {"ACOF", numero(i.aliquotaCofins)},
                 {"COF", numero(i.cofins)}});

    // The NF-e row: issuer from the company, recipient from the customer's register, freight from the load.
    executa(
        call,
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO, "
        "SERIE, "
        " TIPO_DOCUMENTO, EMISSAO_PROPRIA, ORIGEM, SEQUENCIAL_NOTA, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CATEGORIA, NATUREZA_OPERACAO, "
        " INDICADOR_PAGAMENTO, DATA_EMISSAO, DATA_SAIDA, FINALIDADE_EMISSAO, INDICADOR_PRESENCA, "
        " ID_ENTIDADE_DEST, DEST_NOME, DEST_CNPJ_CPF, DEST_LOGRADOURO, DEST_NUMERO, DEST_BAIRRO, "
        "DEST_CODIGO_MUNICIPIO, "
        " DEST_MUNICIPIO, DEST_UF, DEST_CEP, DEST_CODIGO_PAIS, DEST_PAIS, DEST_FONE, DEST_INDICADOR_IE, "
        "DEST_INSCRICAO_ESTADUAL, "
        " VALOR_BASE_ICMS, VALOR_ICMS, VALOR_BASE_ICMS_ST, VALOR_ICMS_ST, VALOR_PRODUTOS, VALOR_FRETE, VALOR_SEGURO, "
        " VALOR_DESCONTO, VALOR_II, VALOR_IPI, VALOR_PIS, VALOR_COFINS, VALOR_OUTRAS_DESPESAS, VALOR_TOTAL, "
        " MODALIDADE_FRETE, CODIGO_TRANSPORTADORA, PLACA_VEICULO, UF_VEICULO, PESO_LIQUIDO, PESO_BRUTO, NUMERO_LACRE, "
        " INFORMACOES_COMPLEMENTARES, USUARIO_CRIACAO, DATA_CRIACAO) "
        "SELECT :NF, :E, 'D', 1, :NUM, 1, 1, 1, 'F', :NS, :P, :CAT, :CAT, "
        "       NVL((SELECT N.DESCRICAO FROM ZELTA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP), "
        "           'VENDA DE PRODUCAO DO ESTABELECIMENTO'), "
        "       :INDPAG, :DIA, :DIA, 1, 1, C.ID_ENTIDADE, NVL(C.RAZAO_SOCIAL, C.NOME), ZELTA.SO_NUMERO(NVL(C.CGC, "
        "C.CNPJ)), "
        "       C.ENDERECO, NVL(C.NUMERO, 'S/N'), C.BAIRRO, "
        "       :MUN, :XMUN, "
        "       C.UF, ZELTA.SO_NUMERO(C.CEP), DECODE(C.UF, 'EX', NULL, 1058), DECODE(C.UF, 'EX', NULL, 'BRASIL'), "
        "       ZELTA.SO_NUMERO(C.FONE), CASE WHEN C.INSCRICAO_ESTADUAL IS NULL THEN 9 ELSE 1 END, "
        "       ZELTA.SO_NUMERO(C.INSCRICAO_ESTADUAL), :BICMS, :ICMS, 0, 0, :TOTAL, 0, 0, 0, 0, 0, :PIS, :COF, 0, "
        ":TOTAL, "
        "       NVL(R.CODIGO_MODALIDADE_FRETE, 9), R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO, R.UF_PLACA, :LIQ, "
        ":BRUTO, "
        "       R.NUMERO_LACRE, 'Romaneio: ' || R.SEQUENCIAL_ROMANEIO || '. Nro pedido: ' || PE.NUMERO_PEDIDO || '.', "
        "USER, SYSDATE "
        "  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO PE "
        " WHERE C.CODIGO_CLIENTE = :C AND R.SEQUENCIAL_ROMANEIO = :R AND PE.SEQUENCIAL_PEDIDO = :P",
        {{"NF", idNfe},
         {"E", p.empresa},
         {"NUM", numeroNota},
         {"NS", nota},
         {"P", p.id},
         {"CAT", p.categoria},
         {"CFOP", cfop},
         {"INDPAG", 1},
         {"DIA", dia},
         {"BICMS", numero(baseIcms)},
         {"ICMS", numero(icms)},
         {"TOTAL", numero(total)},
         {"PIS", numero(pis)},
         {"COF", numero(cofins)},
         {"LIQ", numero(liquido)},
         {"BRUTO", numero(bruto)},
         {"C", p.cliente},
         {"MUN", municipio.codigo},
         {"XMUN", municipio.nome},
         {"R", romaneio}});
    // The access key with an eight-digit code of its own (the note's code is that one), its check digit again.
    const ChaveNFe chave = chaveAcessoNFe(call.connection, nota, idNfe);
    executa(call, "UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE, SENHA_CHAVE_ACESSO = :CODIGO WHERE ID_NOTA_FISCAL = :NF",
            {{"CHAVE", chave.chave}, {"CODIGO", chave.codigo}, {"NF", idNfe}});
    int numeroItem = 0;
    for (const ItemFaturado& i : itens)
        executa(
            call,
            "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
            "DESCRICAO_PRODUTO, "
            " CODIGO_NCM, CFOP, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, VALOR_PRODUTO, "
            "INDICADOR_TOTAL, "
            " ORIGEM_MERCADORIA, CST_ICMS, MODALIDADE_BC_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
            "PERCENTUAL_REDUCAO_BC, "
            " CODIGO_ENQUADRAMENTO_IPI, CST_IPI, CST_PIS, BASE_PIS, ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, BASE_COFINS, "
            " ALIQUOTA_COFINS, VALOR_COFINS) "
            "VALUES ((SELECT NVL(MAX(ID_ITEM_NOTA), 0) + 1 FROM ZELTA_NFE.ITEM_NOTA), :NF, :N, :COD, :DESCR, :NCM, "
            ":CFOP, :UN, "
            " :Q, :VU, :V, 1, :ORIG, :CST, :MOD, :BICMS, :AICMS, :ICMS, :RED, '999', '53', :CSTPIS, :BPIS, :APIS, "
            ":PIS, :CSTPIS, "
            " :BPIS, :ACOF, :COF)",
            {{"NF", idNfe},
             {"N", ++numeroItem},
             {"COD", i.codigo},
             {"DESCR", i.descricao},
             {"NCM", i.ncm},
             {"CFOP", cfop},
             {"UN", i.unidade},
             {"Q", numero(i.faturado)},
             {"VU", numero(i.unitario)},
             {"V", numero(i.valor)},
             {"ORIG", i.cstIcms.left(1).toInt()},
             {"CST", i.cstIcms},
             {"MOD", i.baseIcms.isZero() ? QVariant() : QVariant(3)},
             {"BICMS", i.baseIcms.isZero() ? QVariant() : numero(i.baseIcms)},
             {"AICMS", i.baseIcms.isZero() ? QVariant() : numero(i.aliquotaIcms)},
             {"ICMS", i.baseIcms.isZero() ? QVariant() : numero(i.icms)},
             {"RED", i.cstIcms.mid(1) == QLatin1String("20") ? numero(i.reducaoIcms) : QVariant()},
             {"CSTPIS", i.cstPisCofins},
             {"BPIS", i.cstPisCofins == QLatin1String("01") ? numero(i.basePisCofins) : QVariant()},
             {"APIS", i.cstPisCofins == QLatin1String("01") ? numero(i.aliquotaPis) : QVariant()},
             {"PIS", i.cstPisCofins == QLatin1String("01") ? numero(i.pis) : QVariant()},
             {"ACOF", i.cstPisCofins == QLatin1String("01") ? numero(i.aliquotaCofins) : QVariant()},
             {"COF", i.cstPisCofins == QLatin1String("01") ? numero(i.cofins) : QVariant()}});
    confereNFe(call, idNfe, numeroNota, p);

    db::Result parcelas = executa(call,
        "SELECT PARCELA, NVL(QUANTIDADE_DIAS, 0), NVL(PERCENTUAL, 0) FROM ZELTA_VEN.PARCELA_CONDICAO "
        " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :COND ORDER BY PARCELA",
        {{"COND", p.condicao}});
    if (parcelas.rows.isEmpty()) parcelas.rows.append(QVariantList{1, 0, 100});
    // The instalments' fine and daily interest come from the collection species,
    // as the slips print them: "METODO_C" takes the interest as the species'
    // percentage and the fine as an amount; otherwise interest is an amount a
    // day and the fine a percentage.
    const QVariantList cobranca = executa(call,
        "SELECT NVL(MULTA, 0), NVL(PERCENTUAL_MORA_DIARIA, 0) FROM ZELTA_FIN.ESPECIE_COBRANCA "
        " WHERE ID_ESPECIE_COBRANCA = :ESP", {{"ESP", p.especie}}).rows.value(0);
    const QVariantList calculo = executa(call,
        "SELECT UPPER(MAX(CALCULO_MORA)), UPPER(MAX(CALCULO_MULTA)) FROM ZELTA.CONFIG_ZELTA").rows.value(0);
    const Decimal multaEspecie = decimal(cobranca.value(0)), moraEspecie = decimal(cobranca.value(1));
    const bool moraPercentual = calculo.value(0).toString() == QLatin1String("METODO_C");
    const bool multaValor = calculo.value(1).toString() == QLatin1String("METODO_C");
    QList<Decimal> partes;
    for (const QVariantList& parcela : parcelas.rows) partes << decimal(parcela.value(2));
    // Each instalment its share in cents; the last takes the rest, so they add up to the total.
    const QList<Decimal> valores = core::splitByShares(total, partes, 2, Rounding::HalfUp);
    const bool aVista = parcelas.rows.size() == 1 && parcelas.rows[0].value(1).toInt() == 0;
    executa(call, "UPDATE ZELTA_NFE.NOTA_FISCAL SET INDICADOR_PAGAMENTO = :I WHERE ID_NOTA_FISCAL = :NF",
            {{"I", aVista ? 0 : 1}, {"NF", idNfe}});
    for (qsizetype n = 0; n < parcelas.rows.size() && !total.isZero(); ++n) {
        const QVariantList& parcela = parcelas.rows.at(n);
        const Decimal v = valores.value(n);
        const QVariant titulo = valor(call, "SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        const QDateTime vencimento = dia.toDateTime().addDays(parcela.value(1).toInt());
        executa(call,
                "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                "CODIGO_CLIENTE, "
                " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ID_ESPECIE_COBRANCA, "
                "SEQUENCIAL_NOTA_SAIDA, "
                " CODIGO_REPRESENTANTE, SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, MULTA, MORA_DIARIA) "
                "SELECT :T, :E, :NUMERO, :C, :V, :DIA, :VENC, :VENC, :ESP, :NS, :REP, "
                "       MIN(CC.SEQUENCIAL_CONTA_CORRENTE), MIN(CC.CODIGO_BANCO), :MULTA, :MORA "
                "  FROM ZELTA_FIN.CONTA_CORRENTE_ESPECIE CE, ZELTA_FIN.CONTA_CORRENTE CC "
                " WHERE CE.ID_ESPECIE_COBRANCA = :ESP AND CC.SEQUENCIAL_CONTA_CORRENTE = CE.SEQUENCIAL_CONTA_CORRENTE "
                "   AND NVL(CE.CODIGO_EMPRESA, :E) = :E",
                {{"T", titulo},
                 {"E", p.empresa},
                 {"NUMERO", QStringLiteral("%1-%2").arg(numeroNota.toString()).arg(parcela.value(0).toInt())},
                 {"C", p.cliente},
                 {"V", numero(v)},
                 {"DIA", dia},
                 {"VENC", vencimento},
                 {"ESP", p.especie},
                 {"NS", nota},
                 {"REP", p.representante},
                 {"MULTA", numero(multaValor ? centavos(v.percent(multaEspecie)) : multaEspecie)},
                 {"MORA", numero(moraPercentual ? moraEspecie : v.percent(moraEspecie, 4, Rounding::HalfUp))}});
        executa(call,
            "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            " SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:T, :NS, :P, 0)",
            {{"T", titulo}, {"NS", nota}, {"P", p.id}});
        executa(
            call,
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL_DUPLICATA (ID_NOTA_FISCAL_DUPLICATA, ID_NOTA_FISCAL, NUMERO_PARCELA, "
            " DATA_VENCIMENTO, VALOR) VALUES ((SELECT NVL(MAX(ID_NOTA_FISCAL_DUPLICATA), 0) + 1 FROM "
            "ZELTA_NFE.NOTA_FISCAL_DUPLICATA), "
            " :NF, :N, :VENC, :V)",
            {{"NF", idNfe}, {"N", n + 1}, {"VENC", vencimento}, {"V", numero(v)}});
    }
    executa(
        call,
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, TIPO_PAGAMENTO, "
        " DESCRICAO_PAGAMENTO, VALOR, PAGAMENTO_CARTAO) "
        "SELECT (SELECT NVL(MAX(ID_NOTA_FISCAL_PAGAMENTO), 0) + 1 FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO), :NF, :TIPO, "
        "       (SELECT SUBSTR(DESCRICAO, 1, 60) FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESP), "
        ":V, 0 FROM DUAL",
        {{"NF", idNfe},
         {"TIPO",
          tipoPagamentoNFe(valor(call, "SELECT TIPO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESP",
                                 {{"ESP", p.especie}})
                               .toString())},
         {"ESP", p.especie},
         {"V", numero(total)}});
    // The whole note, its instalments and payment written, as the authority would see it.
    if (const ConferenciaNFe& conferencia = conferenciaNFe()) {
        const QString motivo = conferencia(idNfe, p.empresa.toInt());
        if (!motivo.isEmpty())
            erroAplicacao(QStringLiteral("Nota fiscal %1 (pedido %2) não pode ser enviada à SEFAZ: o XML que ela "
                                         "gera é recusado pelo leiaute da NF-e.\n%3")
                              .arg(numeroNota.toString(), p.id.toString(), motivo.trimmed()));
    }
    executa(call, "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :DIA WHERE SEQUENCIAL_PEDIDO = :P",
            {{"DIA", dia}, {"P", p.id}});
    return nota;
}

QList<Pedido> pedidosAFaturar(RoutineCall& call, const QVariant& romaneio) {
    const db::Result r = executa(call,
        "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), P.CODIGO_CLIENTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, "
        "       P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_REPRESENTANTE, R.SEQUENCIAL_TRANSPORTADORA "
        "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R "
        " WHERE P.SEQUENCIAL_ROMANEIO = :R AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "   AND NVL(P.SITUACAO, 'A') NOT IN ('E', 'F', 'C') "
        " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO",
        {{"R", romaneio}});
    QList<Pedido> lista;
    for (const QVariantList& l : r.rows)
        lista << Pedido{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5), l.value(6), l.value(7)};
    return lista;
}

} // namespace

// ZELTA_VEN.PKG_NOTA_SAIDA, billing a load:
//  FATURAMENTO(load [, day]): one outgoing invoice "G" per approved order of
//    the load (orders pending "E", billed or cancelled are left), numbered in
//    series 1 after the company's highest, with its items (products sold by
//    the kilo by weight), its NF-e row in typing ("D", with access key,
//    emission form 1) with the NF-e's items, their CFOP and ICMS, IPI, PIS and
//    COFINS from the tax rules, instalments and means of payment, and its
//    receivable titles, one per
//    instalment of the order's payment condition (ZELTA_VEN.PARCELA_CONDICAO;
//    one due on the day without instalments), each linked to the invoice and
//    its order, on the species' collection account of the company
//    (ZELTA_FIN.CONTA_CORRENTE_ESPECIE); the orders become "F". The day defaults to the company's
//    billing day. A load with nothing to bill, or billed already, is refused.
//  FATURAMENTO_ANTECIPADO(load, advance invoice): bills the load against an
//    invoice issued in advance: the load's approved orders become "F" and the
//    advance invoice moves to the load. Refuses an unknown or cancelled one.
//  GERA_NOTA_MARCHANT(load, day): the merchant's customers' invoices of a
//    distributed load, one per customer of the distribution.
//  TRIBUTACAO(invoice): recomputes the invoice's totals from its items.
// ZELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL(load, company): copies the
//   digitable lines of the titles of each invoice of the load (and its child
//   loads) into the NF-e row, " / " between them.
// ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(load, 1): an MDF-e in typing for the
//   load when it has none.
// ZELTA.POS, which the renumbering reads, is registered with the incoming-invoice
// functions (FuncoesNotaEntrada.cpp).
// ZELTA.SO_CARACTER(text): the text without its digits.
void registerPkgNotaSaidaFaturamento(RoutineRegistry& registry) {
    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const QList<Pedido> pedidos = pedidosAFaturar(call, romaneio);
        // A load billed already (by another session) is refused, never billed "again" in silence.
        if (pedidos.isEmpty() &&
            valor(call, "SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO = 'F'",
                  {{"R", romaneio}})
                    .toInt() > 0)
            erroAplicacao(QStringLiteral("Romaneio %1 já faturado.").arg(romaneio.toString()));
        // Everything the load's orders lack, said at once, before anything is written.
        // What is read for the checks is what is billed: each order's items and municipality read once.
        RegrasDoFaturamento regras;
        QStringList problemas;
        QList<QList<ItemFaturado>> itensDosPedidos;
        QList<Municipio> municipios;
        for (const Pedido& p : pedidos) {
            itensDosPedidos << itensFaturados(call, p);
            municipios << Municipio{};
            if (!itensDosPedidos.back().isEmpty())
                problemas << problemasParaFaturar(call, regras, p, itensDosPedidos.back(), municipios.back());
        }
        if (!problemas.isEmpty())
            erroAplicacao(QStringLiteral("Romaneio %1 não pode ser faturado:\n%2")
                              .arg(romaneio.toString(), problemas.join(u'\n')));
        int notas = 0;
        for (qsizetype k = 0; k < pedidos.size(); ++k) {
            const Pedido& p = pedidos[k];
            const QVariant dia = diaFaturamento(call, call.args.value(1), p.empresa);
            if (!faturaPedido(call, regras, p, std::move(itensDosPedidos[k]), municipios[k], romaneio, dia).isNull()) ++notas;
        }
        if (notas == 0 && !pedidos.isEmpty())
            erroAplicacao(QStringLiteral("Romaneio %1 sem itens a faturar.").arg(romaneio.toString()));
        return QVariant();
    }));

    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const QVariant nota = call.args.value(1);
        const QString situacao = valor(call, "SELECT MAX(SITUACAO) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                                       {{"N", nota}})
                                     .toString();
        if (situacao.isEmpty() || situacao == QLatin1String("C") || situacao == QLatin1String("R"))
            erroAplicacao(QStringLiteral("Nota Fiscal antecipada %1 inválida.").arg(nota.toString()));
        executa(call, "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :R WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"R", romaneio}, {"N", nota}});
        executa(call,
                "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = TRUNC(SYSDATE) "
                " WHERE SEQUENCIAL_ROMANEIO = :R AND NVL(SITUACAO, 'A') NOT IN ('E', 'F', 'C')",
                {{"R", romaneio}});
        return QVariant();
    }));

    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const db::Result r = executa(call,
            "SELECT DISTINCT P.SEQUENCIAL_PEDIDO, DI.CODIGO_CLIENTE, NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), "
            "       P.SEQUENCIAL_CATEGORIA_PEDIDO, P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "       P.CODIGO_REPRESENTANTE, R.SEQUENCIAL_TRANSPORTADORA "
            "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.PEDIDO P, "
            "       ZELTA_VEN.ROMANEIO R "
            " WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT AND P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
            "   AND P.SEQUENCIAL_ROMANEIO = :R AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
            {{"R", romaneio}});
        for (const QVariantList& l : r.rows) {
            const Pedido p{l.value(0), l.value(2), l.value(1), l.value(3), l.value(4), l.value(5), l.value(6), l.value(7)};
            const QVariant dia = diaFaturamento(call, call.args.value(1), p.empresa);
            const QVariant nota = valor(call, "SELECT ZELTA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL");
            const QVariant numero = valor(call,
                "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND SERIE = '1'",
                {{"E", p.empresa}});
            const QVariant total = valor(call,
                // An item distributed by quantity carries its price and no weight; a kit's
                // component has no line of its own on the order.
                "SELECT NVL(SUM(ROUND(NVL(DI.PESO, NVL(NULLIF(DI.PESO_MARCHANT, 0), DI.QUANTIDADE)) * "
                "       NVL(DI.VALOR_UNITARIO, (SELECT NVL(MAX(IP.VALOR_UNITARIO), 0) FROM ZELTA_VEN.ITEM_PEDIDO IP "
                "                                WHERE IP.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
                "                                  AND IP.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO)), 2)), 0) "
                "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI "
                " WHERE D.SEQUENCIAL_PEDIDO = :P AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT "
                "   AND DI.CODIGO_CLIENTE = :C",
                {{"P", p.id}, {"C", p.cliente}});
            executa(call,
                "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
                " SEQUENCIAL_PEDIDO, ESPECIE, SERIE, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO, "
                " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM, TIPO_FRETE, FRETE) "
                "VALUES (:NS, :E, :NUM, :R, :P, 'NF', '1', :DIA, :DIA, :TOTAL, :TOTAL, 'G', :C, :CAT, 'A', 'C', 0)",
                {{"NS", nota}, {"E", p.empresa}, {"NUM", numero}, {"R", romaneio}, {"P", p.id}, {"DIA", dia},
                 {"TOTAL", total}, {"C", p.cliente}, {"CAT", p.categoria}});
        }
        return QVariant();
    }));

    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        executa(call,
                "UPDATE ZELTA_MAT.NOTA_SAIDA N SET TOTAL_PRODUTOS = (SELECT NVL(SUM(ROUND(DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', "
                " NVL(I.PESO, 0), NVL(I.QUANTIDADE, 0)) * NVL(I.VALOR_UNITARIO, 0), 2)), N.TOTAL_PRODUTOS) "
                " FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", call.args.value(0)}});
        executa(call,
                "UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = NVL(TOTAL_PRODUTOS, 0) + NVL(FRETE, 0) "
                " + NVL(DESPESAS_ACESSORIAS, 0) - NVL(DESCONTO, 0) WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", call.args.value(0)}});
        return QVariant();
    }));

    registry.add(rotina("ZELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const db::Result notas = executa(call,
            "SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R "
            " WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.ID_NOTA_FISCAL IS NOT NULL "
            "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :R AND NS.CODIGO_EMPRESA = :E",
            {{"R", romaneio}, {"E", call.args.value(1)}});
        for (const QVariantList& n : notas.rows) {
            const db::Result linhas = executa(call,
                "SELECT T.LINHA_DIGITAVEL_BOLETO FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :NS AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
                "   AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER",
                {{"NS", n.value(1)}});
            QStringList texto;
            for (const QVariantList& l : linhas.rows) texto << l.value(0).toString();
            executa(call, "UPDATE ZELTA_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = :L WHERE ID_NOTA_FISCAL = :NF",
                    {{"L", texto.isEmpty() ? QVariant() : QVariant(texto.join(QStringLiteral(" / ")))}, {"NF", n.value(0)}});
        }
        return QVariant();
    }));

    registry.add(rotina("ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        if (valor(call, "SELECT COUNT(*) FROM ZELTA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :R", {{"R", romaneio}}).toInt() > 0)
            return QVariant();
        executa(call,
                "INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, SEQUENCIAL_ROMANEIO, "
                " DATA_EMISSAO) SELECT NVL((SELECT MAX(ID_MDFE) FROM ZELTA_FIS.MDFE), 0) + 1, R.CODIGO_EMPRESA, "
                " NVL((SELECT MAX(NUMERO_DOCUMENTO) FROM ZELTA_FIS.MDFE M WHERE M.CODIGO_EMPRESA = R.CODIGO_EMPRESA), 0) + 1, "
                " 1, 'D', R.SEQUENCIAL_ROMANEIO, SYSDATE FROM ZELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :R",
                {{"R", romaneio}});
        return QVariant();
    }));

    Routine soCaracter = rotina("ZELTA.SO_CARACTER", Routine::Function, [](RoutineCall& call) -> QVariant {
        if (call.args.value(0).isNull()) return QVariant();
        QString s = call.args.value(0).toString();
        s.remove(QRegularExpression(QStringLiteral("[0-9]")));
        return s.isEmpty() ? QVariant() : QVariant(s);
    });
    soCaracter.returnType = SqlType::text(4000);
    registry.add(soCaracter);
}

} // namespace zelta::server
