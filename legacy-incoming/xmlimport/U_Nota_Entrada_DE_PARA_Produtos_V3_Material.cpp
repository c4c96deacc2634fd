// The mapping grid's material band: a material code brings its name, units,
// conversion factor, quantities, warehouse and direct application.
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

db::Query& abre(db::Query& q, const QString& sql, const Form::Binds& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
    return q;
}

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

} // namespace

double Form::codigoMaterial(const QString& texto) const {
    bool ok = false;
    const double m = texto.trimmed().toDouble(&ok);
    if (!ok) throw Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor inteiro válido"));
    return m;
}

QString Form::condicaoOrdens(const QString& ano, const QString& numero, Binds& binds) const {
    // Each memo line ("2026/418") is two bound values, never text of the statement.
    QStringList partes;
    int i = 0;
    for (const QString& linha : Memo_OrdemCompra->toPlainText().split(u'\n', Qt::SkipEmptyParts)) {
        const int barra = linha.indexOf(u'/');
        if (barra < 0) continue;
        const QString a = QStringLiteral("OC_ANO%1").arg(i), n = QStringLiteral("OC_NUM%1").arg(i);
        binds << std::pair{a, QVariant(TextoParaNumero(linha.left(barra).trimmed(), -1))}
              << std::pair{n, QVariant(TextoParaNumero(linha.mid(barra + 1).trimmed(), -1))};
        partes << QStringLiteral("(%1 = :%2 AND %3 = :%4)").arg(ano, a, numero, n);
        ++i;
    }
    return partes.isEmpty() ? QStringLiteral("1 = 0") : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

void Form::posta() {
    if (!construindo_ && editando(RxMemoryData)) RxMemoryData.post();
}

void Form::AtualizaFatorConversao(const QString& material, const QString& unidade) {
    const QString u = geracao_.camposV3 ? unidade.toUpper() : unidade;
    const QVariant fator = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1780*/ FATOR_CONVERSAO FROM ZELTA_MAT.V_CONVERSAO_UNIDADE "
                       "WHERE CODIGO_MATERIAL = :MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
        {{QStringLiteral("MATERIAL"), codigoMaterial(material)}, {QStringLiteral("UNIDADE"), u}}, QVariant());
    if (!editando(RxMemoryData)) RxMemoryData.edit();
    // The factor of the row's own unit as the catalog holds it now: the save writes over that one only.
    const QString propria = RxMemoryData.fieldByName("UnidadeMedida").asString().trimmed();
    if (u.trimmed() == (geracao_.camposV3 ? propria.toUpper() : propria))
        RxMemoryData.fieldByName("FatorConversaoLido")
            .setValue(fator.isValid() && !fator.isNull() ? QVariant(core::Decimal::fromVariant(fator).toString()) : QVariant());
    if (fator.isValid() && !fator.isNull()) RxMemoryData.fieldByName("FatorConversao").setAsDecimal(core::Decimal::fromVariant(fator));
    posta();
}

void Form::RxMemoryDataFatorConversaoChange(db::Field& campo) {
    if (campo.isNull()) return;
    const core::Decimal qtde = RxMemoryData.fieldByName("ProdutoQtde").asDecimal();
    RxMemoryData.fieldByName("QuantidadeCompra").setAsDecimal(qtde);
    RxMemoryData.fieldByName("QuantidadeConvertida")
        .setAsDecimal((campo.asDecimal() * qtde).rounded(3, core::Rounding::HalfEven));
    posta();
}

void Form::armazemAplicacao(double material) {
    const QVariant empresa = dados() ? dados()->codEmpresa : QVariant();
    Binds b{{QStringLiteral("MATERIAL"), material}, {QStringLiteral("EMPRESA"), empresa}};
    Binds semEmpresa{{QStringLiteral("MATERIAL"), material}};
    db::Query q(DataBaseName());
    const bool ordens = !Memo_OrdemCompra->toPlainText().trimmed().isEmpty();
    if (ordens && ordemCompraDireta == 1) {
        const QString oc =
            condicaoOrdens(QStringLiteral("I.ANO_ORDEM_COMPRA"), QStringLiteral("I.NUMERO_ORDEM_COMPRA"), b);
        abre(q,
             QStringLiteral(
                 "SELECT /*PRG #1780*/ M.CODIGO_ALMOXARIFADO, CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 "
                 "ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA FROM ZELTA_MAT.ITEM_COMPRA I "
                 "JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                 "WHERE I.CODIGO_MATERIAL = :MATERIAL AND M.CODIGO_ALMOXARIFADO IN "
                 "(SELECT CODIGO_ALMOXARIFADO FROM ZELTA_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = :EMPRESA) AND ") +
                 oc,
             b);
    } else if (ordens) {
        const QString oc =
            condicaoOrdens(QStringLiteral("I.ANO_ORDEM_COMPRA"), QStringLiteral("I.NUMERO_ORDEM_COMPRA"), semEmpresa);
        abre(q,
             QStringLiteral(
                 "SELECT /*PRG #1780*/ NVL(X.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, "
                 "NVL(X.DIRETA, M.APLICACAO_DIRETA) APLICACAO_DIRETA FROM ZELTA_MAT.MATERIAL M LEFT JOIN "
                 "(SELECT I.CODIGO_MATERIAL, CASE WHEN S.TIPO = 2 THEN 1 ELSE 0 END DIRETA, S.CODIGO_ALMOXARIFADO "
                 "FROM ZELTA_MAT.ITEM_COMPRA I LEFT JOIN ZELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = "
                 "I.ID_ITEM_COMPRA "
                 "WHERE ") +
                 oc +
                 QStringLiteral(") X ON X.CODIGO_MATERIAL = M.CODIGO_MATERIAL WHERE M.CODIGO_MATERIAL = :MATERIAL"),
             semEmpresa);
    } else {
        abre(q,
             QStringLiteral(
                 "SELECT /*PRG #1780*/ M.CODIGO_ALMOXARIFADO, M.APLICACAO_DIRETA FROM ZELTA_MAT.MATERIAL M "
                 "WHERE M.CODIGO_MATERIAL = :MATERIAL AND M.CODIGO_ALMOXARIFADO IN "
                 "(SELECT CODIGO_ALMOXARIFADO FROM ZELTA_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = :EMPRESA)"),
             b);
        if (q.isEmpty())
            // The material's warehouse is another company's: the smallest of this company's (or no company's)
            // warehouses that keep it in stock, else its own.
            abre(q,
                 QStringLiteral(
                     "SELECT /*PRG #1780*/ NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM ZELTA_MAT.ESTOQUE E "
                     "JOIN ZELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO "
                     "WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND (A.CODIGO_EMPRESA = :EMPRESA OR A.CODIGO_EMPRESA "
                     "IS NULL)), "
                     "M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, M.APLICACAO_DIRETA FROM ZELTA_MAT.MATERIAL M "
                     "WHERE M.CODIGO_MATERIAL = :MATERIAL"),
                 b);
    }
    RxMemoryData.fieldByName("CodigoAlmoxarifado")
        .setAsFloat(q.isEmpty() ? 0 : q.fieldByName("CODIGO_ALMOXARIFADO").asFloat());
    RxMemoryData.fieldByName("AplicacaoDireta")
        .setAsInteger(q.isEmpty() ? 0 : int(q.fieldByName("APLICACAO_DIRETA").asInteger()));
}

bool Form::resolveMaterial(bool unidadeComoGuardada) {
    db::MemDataset& r = RxMemoryData;
    const QString codigo = r.fieldByName("ProdutoPara").asString();
    if (codigo.isEmpty()) return true;
    const double material = codigoMaterial(codigo);
    db::Query m(DataBaseName());
    abre(m,
         QStringLiteral("SELECT /*PRG #1780*/ NOME, CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.V_MATERIAL "
                        "WHERE CODIGO_MATERIAL = :MATERIAL AND SITUACAO = 'D'"),
         {{QStringLiteral("MATERIAL"), material}});
    if (!editando(r)) r.edit();
    if (m.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Material não existe ou está bloqueado!"), QStringLiteral("Material"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        r.fieldByName("ProdutoPara").clear();
        r.fieldByName("DescricaoProdutoPara").clear();
        return false;
    }
    // The supplier's unit when the material may enter in it, else the stock unit.
    const QString fornecida = r.fieldByName("UnidadeMedida").asString();
    const QString unidade = geracao_.camposV3 && !unidadeComoGuardada ? fornecida.toUpper() : fornecida;
    const bool converte =
        !db::Query::scalar(
             QStringLiteral("SELECT /*PRG #1780*/ 1 FROM ZELTA_MAT.CONVERSAO_UNIDADE C "
                            "JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO "
                            "WHERE C.CODIGO_MATERIAL = :MATERIAL AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
             {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("UNIDADE"), unidade}})
             .isNull();
    const QString estoque = m.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    r.fieldByName("DescricaoProdutoPara").setAsString(m.fieldByName("NOME").asString());
    r.fieldByName("UnidadeEstoque").setAsString(estoque);
    {
        // The rule's own unit is not the clerk's typing: it needs no check.
        const bool antes = resolvendo_;
        resolvendo_ = true;
        struct Volta {
            bool& f;
            bool v;
            ~Volta() { f = v; }
        } volta{resolvendo_, antes};
        r.fieldByName("UnidadeMaterial").setAsString(converte ? unidade : estoque);
    }
    AtualizaFatorConversao(codigo, r.fieldByName("UnidadeMaterial").asString());
    verificaOrdemCompraDireta();
    if (!editando(r)) r.edit();
    armazemAplicacao(material);
    posta();
    // A conversion of the supplier's own unit wins.
    AtualizaFatorConversao(codigo, r.fieldByName("UnidadeMedida").asString());
    return true;
}

void Form::rxmDataProdutoChange() {
    if (!resolveMaterial(false) && !geracao_.camposV3) posta();
    mostraDistribuicao();
}

void Form::RxMemoryDataProdutoParaValidate(db::Field& campo) {
    if (!geracao_.camposV3 || campo.asString().isEmpty()) return;
    const double material = codigoMaterial(campo.asString());
    RxMemoryData.fieldByName("AplicacaoDireta")
        .setAsInteger(
            db::Query::scalar(
                QStringLiteral("SELECT NVL(APLICACAO_DIRETA, 0) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"),
                {{QStringLiteral("M"), material}}, 0)
                .toInt());
}

void Form::atualizaDadosMateriais() {
    db::MemDataset& r = RxMemoryData;
    if (r.isEmpty() || r.fieldByName("ProdutoPara").asString().isEmpty()) return;
    if (editando(r)) r.post();
    const int focada = r.recNo();
    for (r.first(); !r.eof(); r.next()) {
        if (r.fieldByName("ProdutoPara").asString().isEmpty()) continue;
        const int linha = r.recNo();
        if (!resolveMaterial(true)) {
            r.post();
            continue;
        }
        if (editando(r)) r.post();
        r.setRecNo(linha);
        if (r.fieldByName("AplicacaoDireta").asInteger() == 1 && !RxMemoryOrdemCompra.isEmpty())
            carregaDistribuicaoCusto(codigoMaterial(r.fieldByName("ProdutoPara").asString()));
    }
    r.setRecNo(focada);
}

void Form::RxMemoryDataUnidadeMaterialValidate(db::Field& campo) {
    if (!geracao_.camposV3 || resolvendo_) return;
    const QVariant existe = db::Query::scalar(
        QStringLiteral(
            "SELECT 1 FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :M AND UNIDADE_MEDIDA_CONVERSAO = :U"),
        {{QStringLiteral("M"), TextoParaNumero(RxMemoryData.fieldByName("ProdutoPara").asString(), -1)},
         {QStringLiteral("U"), campo.asString()}});
    if (!existe.isNull()) return;
    ui::Dialogs::messageBox(QStringLiteral("Unidade de Medida não cadastrada para este material!"),
                            QStringLiteral("Atenção"), ui::MB_ICONINFORMATION | ui::MB_OK);
    abort();
}

void Form::mostraDistribuicao() {
    const bool direta = !RxMemoryData.isEmpty() && RxMemoryData.fieldByName("AplicacaoDireta").asInteger() == 1;
    if (direta) {
        // The lines of this material, chosen by value.
        const QString material = RxMemoryData.fieldByName("ProdutoPara").asString();
        RxMDistribuicaoCusto.onFilterRecord = [material](db::DataSet& d, bool& aceita) {
            aceita = d.fieldByName("ProdutoPara").asString() == material;
        };
        RxMDistribuicaoCusto.setFiltered(true);
        RxMDistribuicaoCusto.refilter();
    }
    GBDistribuicao->setVisible(direta);
}

void Form::materialBotao() {
    db::MemDataset& r = RxMemoryData;
    QString codigo;
    pesquisaCodigo(0, codigo);
    if (codigo.isEmpty()) return;
    if (!editando(r)) r.edit();
    r.fieldByName("ProdutoPara").setAsString(codigo);
    if (!editando(r)) r.edit();
    const double material = codigoMaterial(codigo);
    int aplicacao =
        db::Query::scalar(
            QStringLiteral("SELECT NVL(APLICACAO_DIRETA, 0) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"),
            {{QStringLiteral("M"), material}}, 0)
            .toInt();
    if (aplicacao == 0 && !RxMemoryOrdemCompra.isEmpty()) {
        // Bought for a requisition of direct use in one of this supplier's listed orders.
        Binds b{{QStringLiteral("MATERIAL"), material}, {QStringLiteral("FORNECEDOR"), codFornec}};
        const QString oc =
            condicaoOrdens(QStringLiteral("O.ANO_ORDEM_COMPRA"), QStringLiteral("O.NUMERO_ORDEM_COMPRA"), b);
        db::Query q(DataBaseName());
        abre(q,
             QStringLiteral(
                 "SELECT /*PRG #1780*/ 1 FROM ZELTA_MAT.ORDEM_COMPRA O JOIN ZELTA_MAT.SOLICITACAO_COMPRA S "
                 "ON S.NUMERO_PROCESSO = O.NUMERO_PROCESSO AND S.ANO_PROCESSO = O.ANO_PROCESSO "
                 "WHERE S.TIPO = 2 AND S.CODIGO_MATERIAL = :MATERIAL AND O.CODIGO_FORNECEDOR = :FORNECEDOR AND ") +
                 oc,
             b);
        if (!q.isEmpty()) aplicacao = 1;
    }
    r.fieldByName("AplicacaoDireta").setAsInteger(aplicacao);
    if (aplicacao == 1 && !RxMemoryOrdemCompra.isEmpty()) carregaDistribuicaoCusto(material);
    mostraDistribuicao();
}

void Form::unidadeBotao() {
    db::MemDataset& r = RxMemoryData;
    QString unidade;
    pesquisaCodigo(7, unidade);
    if (unidade.isEmpty()) return;
    if (!editando(r)) r.edit();
    r.fieldByName("UnidadeMaterial").setAsString(unidade);
    const QString material = r.fieldByName("ProdutoPara").asString();
    if (!material.isEmpty()) AtualizaFatorConversao(material, unidade);
    if (editando(r)) r.post();
}

void Form::almoxarifadoBotao() {
    QString codigo;
    pesquisaCodigo(5, codigo);
    if (codigo.isEmpty()) return;
    if (!editando(RxMemoryData)) RxMemoryData.edit();
    RxMemoryData.fieldByName("CodigoAlmoxarifado").setAsFloat(codigo.toDouble());
}

void Form::ligaRegrasMaterial() {
    auto campo = [this](const char* c) -> db::Field& { return RxMemoryData.fieldByName(c); };
    campo("ProdutoPara").onValidate = [this](db::Field& f) { RxMemoryDataProdutoParaValidate(f); };
    campo("ProdutoPara").onChange = [this](db::Field&) { rxmDataProdutoChange(); };
    campo("FatorConversao").onChange = [this](db::Field& f) { RxMemoryDataFatorConversaoChange(f); };
    campo("UnidadeMaterial").onValidate = [this](db::Field& f) { RxMemoryDataUnidadeMaterialValidate(f); };
    RxMemoryData.afterScroll = [this](db::DataSet&) { mostraDistribuicao(); };
}

} // namespace zelta
