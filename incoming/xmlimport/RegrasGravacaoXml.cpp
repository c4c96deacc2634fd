#include "incoming/xmlimport/RegrasGravacaoXml.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/MemDataset.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/net/Xml.h"

#include <QDateTime>

#include <QHash>
#include <algorithm>

namespace zelta::gravacaoxml {

bool linhaAgrupada(const db::MemDataset& linhas) {
    const QString v = linhas.fieldByName("AgruparMaterial").asString().trimmed().toUpper();
    return v == QLatin1String("S") || v == QLatin1String("1") || v == QLatin1String("TRUE");
}

QList<int> ordemLinhas(db::MemDataset& r, bool comMarca) {
    struct Linha {
        int registro;
        QString produto;
        bool marcado;
    };
    QList<Linha> linhas;
    for (int i = 1; i <= r.rowCount(); ++i) {
        r.setRecNo(i);
        linhas << Linha{i, r.fieldByName("ProdutoPara").asString(), comMarca && linhaAgrupada(r)};
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return a.produto != b.produto ? a.produto < b.produto : (!a.marcado && b.marcado);
    });
    QList<int> ordem;
    for (const Linha& l : linhas) ordem << l.registro;
    return ordem;
}

core::Decimal arredondaPar2(const core::Decimal& valor) { return valor.rounded(2, core::Rounding::HalfEven); }

core::Decimal baseItem(const core::Decimal& valor, const core::Decimal& desconto, const core::Decimal& despesas,
                       const core::Decimal& frete) {
    return arredondaPar2(valor) - arredondaPar2(desconto) + arredondaPar2(despesas) + arredondaPar2(frete);
}

namespace {

const char* const kAliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};

void copia(db::MemDataset& para, db::MemDataset& de, const QString& campo) {
    db::Field* p = para.findField(campo);
    db::Field* d = de.findField(campo);
    if (p && d) p->setValue(d->value());
}
void copia(db::MemDataset& para, db::MemDataset& de, const char* campo) { copia(para, de, QString::fromLatin1(campo)); }

} // namespace

QString descricaoItemNFe(const QDomElement& det) {
    const QDomElement prod = net::xml::child(det, QStringLiteral("prod"));
    return QStringLiteral("item ") + det.attribute(QStringLiteral("nItem")) + QStringLiteral(" (") +
           net::xml::text(prod, QStringLiteral("cProd")) + QStringLiteral(" - ") +
           net::xml::text(prod, QStringLiteral("xProd")) + u')';
}

QString recusaItensNFe(db::MemDataset& r, const QDomElement& inf, const QString& naoMapeado) {
    const QList<QDomElement> dets = net::xml::children(inf, QStringLiteral("det"));
    if (dets.isEmpty())
        return QStringLiteral("Operação não realizada! O XML da NF-e não tem itens (det): não há o que importar.");
    QString faltando = naoMapeado;
    if (faltando.isEmpty()) {
        // An item may be split over several rows; none may be missing, and no row may be of no item.
        QList<int> linhas;
        for (int i = 1; i <= r.rowCount(); ++i) {
            r.setRecNo(i);
            linhas << int(r.fieldByName("id_item").asInteger());
        }
        for (const QDomElement& det : dets) {
            const int numero = det.attribute(QStringLiteral("nItem")).toInt();
            if (linhas.removeAll(numero) > 0) continue;
            faltando = descricaoItemNFe(det);
            break;
        }
        if (faltando.isEmpty() && !linhas.isEmpty())
            faltando =
                QStringLiteral("item ") + QString::number(linhas.first()) + QStringLiteral(" (não consta do XML)");
    }
    return recusaItemNaoCarregado(faltando);
}

QString recusaRegrasItensDocumento(db::MemDataset& r, const QVariant& categoria, const QString& banco) {
    // Each mapping row as the item row the detail would judge.
    db::MemDataset item, nota;
    static const std::pair<const char*, const char*> kColunas[] = {
        {"QUANTIDADE_UND", "QuantidadeConvertida"}, {"QUANTIDADE_CONVERSAO", "ProdutoQtde"},
        {"VALOR_UNITARIO_ITEM", "ProdutoUnitario"},  {"VALOR_DESCONTO_ITEM", "DescontoItem"},
        {"IPI", "AliquotaIPI"},                      {"VALOR_IPI", "ValorIPI"},
    };
    for (const auto& [coluna, linha] : kColunas) item.addField(QString::fromLatin1(coluna), db::FieldType::Float);
    item.addField(QStringLiteral("VALOR_UNITARIO"), db::FieldType::Float);
    nota.addField(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), db::FieldType::Float);
    item.open();
    nota.open();
    nota.append();
    nota.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setValue(categoria);
    nota.post();
    for (int i = 1; i <= r.rowCount(); ++i) {
        r.setRecNo(i);
        item.emptyTable();
        item.append();
        for (const auto& [coluna, linha] : kColunas)
            if (const db::Field* f = r.findField(QString::fromLatin1(linha)); f && !f->isNull())
                item.fieldByName(coluna).setAsDecimal(f->asDecimal());
        // The cost the row books: its goods less its discount, per unit.
        const core::Decimal liquido = r.fieldByName("ProdutoValor").asDecimal() - r.fieldByName("DescontoItem").asDecimal();
        const core::Decimal quantidade = r.fieldByName("QuantidadeConvertida").asDecimal();
        item.fieldByName("VALOR_UNITARIO").setAsDecimal(quantidade > 0 ? liquido / quantidade : liquido);
        ChecagemItem c(item, nota, banco);
        c.recusaValoresNegativos = true;
        const ResultadoItem recusa = PrimeiraRecusaItemDocumento(c);
        item.cancel();
        if (recusa) return recusa->texto;
    }
    return QString();
}

QString recusaItemNaoCarregado(const QString& item) {
    if (item.isEmpty()) return QString();
    return QStringLiteral("Operação não realizada! Os itens carregados não conferem com os itens da nota: o ") + item +
           QStringLiteral(" não foi carregado. Corrija o cadastro ou a regra que faltou e importe a nota novamente.");
}

namespace {

// The item a mapping row (the current one) goes to.
QString chaveGrupo(db::MemDataset& r, const RegrasAgrupamento& regras) {
    QString k = QString::number(TextoParaNumero(r.fieldByName("ProdutoPara").asString(), 0), 'g', 15);
    if (regras.separaNotaRemessa && r.findField(QStringLiteral("SequencialNotaSaida")))
        k += u'|' + QString::number(r.fieldByName("SequencialNotaSaida").asFloat(), 'g', 15);
    return k;
}

} // namespace

QList<int> primeirasLinhasItens(db::MemDataset& r, const QList<int>& ordem, const RegrasAgrupamento& regras) {
    QList<int> primeiras;
    QString anterior;
    for (int registro : ordem) {
        r.setRecNo(registro);
        const QString grupo = chaveGrupo(r, regras);
        if (primeiras.isEmpty() || grupo != anterior) primeiras << registro;
        anterior = grupo;
    }
    return primeiras;
}

void agrupaItens(db::MemDataset& r, const QList<int>& ordem, db::MemDataset& a, const RegrasAgrupamento& regras,
                 QVariant& ultimoAlmoxarifado) {
    auto f = [&r](const char* c) -> db::Field& { return r.fieldByName(c); };
    auto g = [&a](const char* c) -> db::Field& { return a.fieldByName(c); };
    auto chave = [&] { return chaveGrupo(r, regras); };
    a.emptyTable();
    int i = 0;
    while (i < ordem.size()) {
        r.setRecNo(ordem[i]);
        const QString grupo = chave();
        if (regras.semQuantidade && f("QuantidadeConvertida").asDecimal() == 0 && !regras.marcado())
            regras.semQuantidade();
        a.append();
        for (const char* c : {"id_item", "DescricaoProdutoPara", "FatorConversao", "QuantidadeCompra",
                              "AplicacaoDireta", "ProdutoDescricao"})
            copia(a, r, c);
        g("ProdutoPara").setAsString(f("ProdutoPara").asString());
        for (const QString& c : regras.daPrimeira) copia(a, r, c);
        if (regras.codigosDaPrimeira) {
            for (const char* c : {"CodigoAlmoxarifado", "UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque", "CfopPara",
                                  "IcmsPara", "CofinsPara", "IpiPara"})
                copia(a, r, c);
            ultimoAlmoxarifado = f("CodigoAlmoxarifado").value();
        }
        if (regras.copiaNotaSaida) copia(a, r, "SequencialNotaSaida");
        if (regras.cte)
            for (const char* c : kAliquotas) copia(a, r, c);
        core::Decimal valor, quantidade, convertida;
        QHash<QString, core::Decimal> somas;
        QVariant formatoLinhas;
        for (; i < ordem.size(); ++i) {
            r.setRecNo(ordem[i]);
            if (chave() != grupo) break;
            valor = valor + f("ProdutoValor").asDecimal();
            const bool marcado = regras.marcado();
            if (marcado) {
                quantidade = f("ProdutoQtde").asDecimal();
                convertida = f("QuantidadeConvertida").asDecimal();
                if (f("CodigoAlmoxarifado").asDecimal() > 0) {
                    copia(a, r, "CodigoAlmoxarifado");
                    ultimoAlmoxarifado = f("CodigoAlmoxarifado").value();
                }
                for (const char* c : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
                    if (!f(c).asString().isEmpty()) copia(a, r, c);
            } else {
                quantidade = quantidade + f("ProdutoQtde").asDecimal();
                convertida = convertida + f("QuantidadeConvertida").asDecimal();
                if (regras.codigosDaPrimeira) {
                    // The codes stay the first row's; only the freight follows the rows.
                    copia(a, r, "ValorFrete");
                } else {
                    for (const char* c : {"CodigoAlmoxarifado", "UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque",
                                          "ValorFrete", "CfopPara", "IcmsPara", "CofinsPara", "IpiPara"})
                        copia(a, r, c);
                    ultimoAlmoxarifado = f("CodigoAlmoxarifado").value();
                }
            }
            if (!regras.cte)
                for (const char* c : kAliquotas) copia(a, r, c);
            copia(a, r, "ReducaoIcms");
            for (const QString& c : regras.somados)
                if (db::Field* x = r.findField(c)) somas[c] = somas[c] + x->asDecimal();
            if (db::Field* x = r.findField(QStringLiteral("FORMATO_ICMS_ST_RETIDO")))
                if (!x->isNull()) formatoLinhas = x->value();
        }
        g("ProdutoValor").setAsDecimal(valor);
        g("ProdutoQtde").setAsDecimal(quantidade);
        g("QuantidadeConvertida").setAsDecimal(convertida);
        for (const QString& c : regras.somados)
            if (db::Field* x = a.findField(c)) x->setAsDecimal(somas.value(c));
        g("ProdutoUnitario").setAsDecimal(quantidade > 0 ? valor / quantidade : core::Decimal());
        using F = RegrasAgrupamento::FormatoSt;
        if (db::Field* formato = a.findField(QStringLiteral("FORMATO_ICMS_ST_RETIDO"))) {
            const bool comSt = somas.value(QStringLiteral("ValorIcmsST")) > 0;
            switch (regras.formatoSt) {
            case F::Nenhum: break;
            case F::DaUltima: formato->setValue(formatoLinhas); break;
            case F::UmOuNulo:
                if (comSt) formato->setAsInteger(1);
                else formato->clear();
                break;
            case F::UmOuDasLinhas:
                if (comSt) formato->setAsInteger(1);
                else formato->setValue(formatoLinhas);
                break;
            }
        }
        if (regras.pisCofinsPelaBase) {
            if (somas.value(QStringLiteral("ValorPIS")) == 0 && g("AliquotaPis").asDecimal() > 0)
                g("ValorPIS").setAsDecimal(g("AliquotaPis").asDecimal() * somas.value(QStringLiteral("BaseCalculoPIS")) / 100);
            if (somas.value(QStringLiteral("ValorCofins")) == 0 && g("AliquotaCofins").asDecimal() > 0)
                g("ValorCofins").setAsDecimal(g("AliquotaCofins").asDecimal() *
                                              somas.value(QStringLiteral("BaseCalculoCofins")) / 100);
        }
        a.post();
    }
}

namespace {

using Binds = QList<std::pair<QString, QVariant>>;

db::Query& prepara(db::Query& q, const QString& sql, const Binds& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    return q;
}
bool existe(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    prepara(q, sql, binds).open();
    return !q.isEmpty();
}
void executa(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    prepara(q, sql, binds).execSql();
}

} // namespace

namespace {

struct TabelaDePara {
    const char *tabela, *de, *para, *id, *sequencia;
};
const TabelaDePara kTabelas[] = {
    {"DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA",
     "ID_DEPARA_NATUREZA_OPERACAO", "SQ_DEPARA_NATUREZA_OPERACAO"},
    {"DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", "ID_DEPARA_ST", "SQ_DEPARA_SITUACAO_TRIBUTARIA"},
    {"DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", "ID_DEPARA_ST_IPI",
     "SQ_DEPARA_ST_IPI"},
    {"DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", "ID_DEPARA_ST_PIS_COFINS",
     "SQ_DEPARA_ST_PIS_COFINS"},
};

QString zeros3(const QString& codigo) { return codigo.trimmed().rightJustified(3, u'0'); }

} // namespace

namespace {
QString chaveFator(double material, const QString& unidade) { return QString::number(material, 'f', 0) + u'|' + unidade; }
} // namespace

void anotaFatorGravado(FatoresGravados& gravados, double material, const QString& unidade, const QVariant& fator) {
    gravados.insert(chaveFator(material, unidade), fator);
}

void gravaFatorConversao(double material, const QString& unidade, const QVariant& fator, const QVariant& lido,
                         FatoresGravados& gravados) {
    const QString chave = chaveFator(material, unidade);
    const QVariant antes = gravados.contains(chave) ? gravados.value(chave) : lido;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE /*PRG #1766*/ ZELTA_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = :FATOR "
                                   "WHERE CODIGO_MATERIAL = :MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE "
                                   "AND DECODE(FATOR_CONVERSAO, :FATOR_LIDO, 1, 0) = 1"));
    q.paramByName(QStringLiteral("FATOR")).setValue(fator);
    q.paramByName(QStringLiteral("MATERIAL")).setValue(material);
    q.paramByName(QStringLiteral("UNIDADE")).setValue(unidade);
    // Kept as text in the row: the exact number the catalog held.
    q.paramByName(QStringLiteral("FATOR_LIDO"))
        .setValue(antes.isNull() || antes.toString().trimmed().isEmpty() ? QVariant()
                                                                          : core::Decimal::parse(antes.toString()).toVariant());
    q.execSql();
    try {
        db::requireWritten(q,
                           QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :MATERIAL "
                                          "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
                           {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("UNIDADE"), unidade}});
    } catch (const db::DatabaseError&) {
        throw Exception(QStringLiteral("Atenção! O fator de conversão da unidade %1 do material %2 foi alterado por outro "
                                       "usuário depois que a nota foi carregada. Nada foi gravado; carregue o XML novamente "
                                       "e verifique o fator!")
                            .arg(unidade, QString::number(material, 'f', 0)));
    }
    gravados.insert(chave, fator);
}

void gravaMapeamentos(double categoria, const Mapeamento& m) {
    const QString ipiDe = m.ipiDe.trimmed();
    const std::pair<QVariant, QVariant> pares[] = {
        {TextoParaNumero(m.cfopDe.trimmed(), 0), TextoParaNumero(m.cfopPara.trimmed(), 0)},
        {m.icmsDe.trimmed().isEmpty() ? QStringLiteral("000") : m.icmsDe.trimmed(), m.icmsPara.trimmed()},
        {ipiDe.isEmpty() ? QStringLiteral("049") : zeros3(ipiDe), zeros3(m.ipiPara)},
        {m.cofinsDe.trimmed(), m.cofinsPara.trimmed()},
    };
    for (size_t n = 0; n < std::size(kTabelas); ++n) {
        const TabelaDePara& t = kTabelas[n];
        const auto& [de, para] = pares[n];
        if (de.toString().isEmpty()) continue; // an empty PIS/COFINS code is not remembered
        const QString tabela = QStringLiteral("ZELTA_MAT.") + QString::fromLatin1(t.tabela);
        const QString onde = QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND ") +
                             QString::fromLatin1(t.de) + QStringLiteral(" = :DE");
        const Binds chave{{QStringLiteral("CATEGORIA"), categoria}, {QStringLiteral("DE"), de}};
        const Binds todos = chave + Binds{{QStringLiteral("PARA"), para}};
        if (existe(QStringLiteral("SELECT 1 FROM ") + tabela + onde, chave))
            executa(QStringLiteral("UPDATE /*PRG #1780*/ ") + tabela + QStringLiteral(" SET ") +
                        QString::fromLatin1(t.para) + QStringLiteral(" = :PARA") + onde,
                    todos);
        else
            executa(QStringLiteral("INSERT /*PRG #1780*/ INTO ") + tabela + QStringLiteral(" (") +
                        QString::fromLatin1(t.id) + QStringLiteral(", SEQUENCIAL_CATEGORIA_ENTRADA, ") +
                        QString::fromLatin1(t.de) + QStringLiteral(", ") + QString::fromLatin1(t.para) +
                        QStringLiteral(") VALUES (ZELTA_MAT.") + QString::fromLatin1(t.sequencia) +
                        QStringLiteral(".NEXTVAL, :CATEGORIA, :DE, :PARA)"),
                    todos);
    }
}

void gravaCodigoFornecedor(double fornecedor, double material, const QString& codigo, const QString& descricao) {
    const Binds chave{{QStringLiteral("FORNECEDOR"), fornecedor}, {QStringLiteral("CODIGO"), codigo}};
    if (existe(QStringLiteral("SELECT 1 FROM ZELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR "
                              "AND CODIGO_MATERIAL_FORNECEDOR = :CODIGO AND CODIGO_MATERIAL = :MATERIAL"),
               chave + Binds{{QStringLiteral("MATERIAL"), material}}))
        return;
    // The table's key is the supplier and its code.
    executa(QStringLiteral("DELETE /*PRG #1766*/ FROM ZELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR "
                           "AND CODIGO_MATERIAL_FORNECEDOR = :CODIGO"),
            chave);
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_MATERIAL_FORNECEDOR FROM ZELTA_MAT.MATERIAL_FORNECEDOR "
                          "WHERE CODIGO_MATERIAL = :MATERIAL AND CODIGO_FORNECEDOR = :FORNECEDOR ORDER BY CODIGO_MATERIAL_FORNECEDOR"),
           {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("FORNECEDOR"), fornecedor}});
    if (!q.isEmpty()) {
        const QString antigo = q.fieldByName("CODIGO_MATERIAL_FORNECEDOR").asString();
        if (antigo != codigo)
            executa(QStringLiteral("UPDATE /*PRG #1766*/ ZELTA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = :CODIGO "
                                   "WHERE CODIGO_MATERIAL = :MATERIAL AND CODIGO_FORNECEDOR = :FORNECEDOR AND "
                                   "CODIGO_MATERIAL_FORNECEDOR = :ANTIGO"),
                    chave + Binds{{QStringLiteral("MATERIAL"), material}, {QStringLiteral("ANTIGO"), antigo}});
        return;
    }
    executa(QStringLiteral("INSERT /*PRG #1766*/ INTO ZELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
                           "CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) "
                           "SELECT ZELTA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :FORNECEDOR, :MATERIAL, :DESCRICAO, "
                           "CODIGO_UNIDADE_MEDIDA, :CODIGO FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
            chave + Binds{{QStringLiteral("MATERIAL"), material}, {QStringLiteral("DESCRICAO"), descricao}});
}

std::pair<QVariant, QVariant> creditoPisCofinsCfop(double cfop) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM ZELTA_FIS.TIPO_CREDITO_CFOP T "
                          "LEFT JOIN ZELTA_FIS.TIPO_CREDITO_PIS_COFINS TP ON TP.CODIGO_CREDITO = T.CODIGO_TIPO_CREDITO "
                          "WHERE T.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO) TIPO, "
                          "(SELECT MIN(B.CODIGO_BASE_CREDITO) FROM ZELTA_FIS.BASE_CREDITO_CFOP B "
                          "LEFT JOIN ZELTA_FIS.BASE_CREDITO_PIS_COFINS BP ON BP.CODIGO_CREDITO = B.CODIGO_BASE_CREDITO "
                          "WHERE B.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO) BASE "
                          "FROM ZELTA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP"),
           {{QStringLiteral("CFOP"), cfop}});
    if (q.isEmpty()) return {};
    const QVariant tipo = q.fieldByName("TIPO").value();
    const QVariant base = q.fieldByName("BASE").value();
    if (tipo.isNull() && base.isNull()) return {};
    return {tipo, base};
}

namespace {

QVariant diaDe(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

QString gravaDocumentosReferenciados(db::MemDataset& d, const QVariant& nota, const QVariant& empresa) {
    QString relacao;
    bool chaveEncontrada = false;
    for (d.first(); !d.eof(); d.next()) {
        QVariant entrada, saida, chave, produtor, tipo, modelo, numero, serie, emissao;
        const QString acesso = d.fieldByName("chaveacesso").asString().trimmed();
        const QString mod = d.fieldByName("Mod").asString().trimmed();
        const QString numeroNota = core::formatFloat(QStringLiteral("0"), d.fieldByName("Nota").asFloat());
        if (!acesso.isEmpty()) {
            db::Query q(DataBaseName());
            q.open(QStringLiteral("SELECT /*PRG #1766*/ SEQUENCIAL_NOTA, TIPO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL "
                                  "WHERE CHAVE_ACESSO = :CHAVE_ACESSO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                   {{QStringLiteral("CHAVE_ACESSO"), acesso}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
            tipo = QStringLiteral("I");
            for (q.first(); !q.eof(); q.next()) {
                chaveEncontrada = true;
                modelo = QStringLiteral("NFE");
                chave = acesso;
                const bool saidaPropria = q.fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
                tipo = saidaPropria ? QStringLiteral("S") : QStringLiteral("E");
                (saidaPropria ? saida : entrada) = q.fieldByName("SEQUENCIAL_NOTA").value();
                (saidaPropria ? entrada : saida) = QVariant();
                relacao = saidaPropria ? QStringLiteral("NS") : QStringLiteral("NE");
            }
        } else if (mod == QLatin1String("1") || mod == QLatin1String("01") || mod == QLatin1String("4") ||
                   mod == QLatin1String("04")) {
            modelo = mod.endsWith(u'1') ? QStringLiteral("NF") : QStringLiteral("NFP");
            const QString valor = d.fieldByName("Valor").asString().trimmed();
            const QVariant data = diaDe(d.fieldByName("DataEmissao").asString());
            Binds b{{QStringLiteral("DATA_EMISSAO"), data},
                    {QStringLiteral("ESPECIE"), d.fieldByName("especie").asString()},
                    {QStringLiteral("NUMERO"), numeroNota},
                    {QStringLiteral("SERIE"), d.fieldByName("serie").asString()}};
            QString sql = QStringLiteral("SELECT /*PRG #1766*/ ID_NOTA_FISCAL_PRODUTOR FROM ZELTA_PEC.NOTA_FISCAL_PRODUTOR "
                                         "WHERE CHAVE_ACESSO IS NULL AND TRUNC(DATA_EMISSAO) = :DATA_EMISSAO AND ESPECIE = "
                                         ":ESPECIE AND NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO AND SERIE = :SERIE");
            // The value narrows the search only when the document gives one.
            if (valor != QLatin1String("0")) {
                sql += QStringLiteral(" AND VALOR_TOTAL = :VALOR_TOTAL");
                b.append({QStringLiteral("VALOR_TOTAL"), core::Decimal::tryParse(valor).value_or(core::Decimal()).toVariant()});
            }
            db::Query q(DataBaseName());
            prepara(q, sql, b).open();
            if (q.isEmpty()) {
                tipo = QStringLiteral("I");
                serie = d.fieldByName("serie").asString();
                numero = numeroNota;
                emissao = data;
            }
            for (q.first(); !q.eof(); q.next()) {
                produtor = q.fieldByName("ID_NOTA_FISCAL_PRODUTOR").value();
                tipo = QStringLiteral("R");
            }
        }
        executa(QStringLiteral("BEGIN INSERT /*PRG #1766*/ INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                               "(ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, "
                               "NOTA_SAIDA_RELACIONADA, CHAVE_ACESSO, ID_NOTA_FISCAL_PRODUTOR, TIPO, MODELO, "
                               "NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO) VALUES (:ID, :NOTA, :ENTRADA, :SAIDA, :CHAVE, "
                               ":PRODUTOR, :TIPO, :MODELO, :NUMERO, :SERIE, :EMISSAO); END;"),
                {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("zelta_mat.sq_nota_entrada_documentos"))},
                 {QStringLiteral("NOTA"), nota},
                 {QStringLiteral("ENTRADA"), entrada},
                 {QStringLiteral("SAIDA"), saida},
                 {QStringLiteral("CHAVE"), chave},
                 {QStringLiteral("PRODUTOR"), produtor},
                 {QStringLiteral("TIPO"), tipo},
                 {QStringLiteral("MODELO"), modelo},
                 {QStringLiteral("NUMERO"), numero},
                 {QStringLiteral("SERIE"), serie},
                 {QStringLiteral("EMISSAO"), emissao}});
    }
    return chaveEncontrada ? relacao : QString();
}

void aplicaParametroCTe(db::DataSet& linha, db::DataSet& parametro, const QString& icmsPara) {
    auto p = [&parametro](const char* c) -> db::Field& { return parametro.fieldByName(c); };
    linha.fieldByName("IcmsPara").setAsString(icmsPara.isEmpty() ? p("CST_ICMS").asString() : icmsPara);
    linha.fieldByName("IpiPara").setAsString(p("CST_IPI").asString());
    linha.fieldByName("CofinsPara").setAsString(p("CST_PIS_COFINS").asString());
    for (const auto& [campo, coluna] : {std::pair{"AliquotaIPI", "ALIQUOTA_IPI"}, std::pair{"AliquotaPis", "ALIQUOTA_PIS"},
                                        std::pair{"AliquotaCofins", "ALIQUOTA_COFINS"}, std::pair{"AliquotaIcms", "ALIQUOTA_ICMS"}})
        linha.fieldByName(campo).setAsDecimal(p(coluna).asDecimal());
}

} // namespace zelta::gravacaoxml
