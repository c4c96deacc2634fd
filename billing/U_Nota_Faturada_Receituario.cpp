// The agribusiness prints of the billed-invoices browser: the agronomic
// prescriptions of the selected invoices and the delivery order of the load.
#include "billing/U_Nota_Faturada.h"

#include "billing/OrdemCarregamento.h"
#include "billing/PesquisaFrete.h"
#include "billing/U_Receituarios.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

// The agronomists who may sign: those with an ART not closed.
const char* const kSqlAgronomos =
    "SELECT /*PRG#4492*/ distinct A.nome \"Nome\", A.Id_Agronomo \"Código\", A.cpf \"CPF\" "
    "  FROM ZELTA_AGR.Agronomo A, ZELTA_AGR.Agronomo_Art R "
    " WHERE R.Id_Agronomo = A.Id_Agronomo AND R.encerrado = 0 "
    "   AND UPPER(A.nome) LIKE :WordSearch "
    " ORDER BY 1";

// The invoice's products whose one-unit package is on an order item without culture.
const char* const kSqlProdutosSemCultura =
    "SELECT /*PRG#4492*/ DISTINCT P.CODIGO_PRODUTO "
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_VEN.PRODUTO PU, ZELTA_VEN.ITEM_PEDIDO IP "
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "
    "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "   AND PU.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND NVL(PU.QUANTIDADE_CAIXA, 1) = 1 "
    "   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND IP.ID_CULTURA IS NULL "
    " ORDER BY P.CODIGO_PRODUTO";

QString texto(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).asString(); }

QString numero(const db::DataSet& d, const char* campo, const char* mascara) {
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? QString() : core::formatFloat(QString::fromLatin1(mascara), f.asDecimal());
}

QString dataTexto(const db::DataSet& d, const char* campo) {
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Prints up to `maximo` lines of a text from `linha` down, without accents;
// a line of 126 characters or more goes on as its characters 126 to 250 on
// the next printer line, and the rest of it is not printed.
void imprimeTexto(print::RDprint& r, int linha, const QString& texto, int maximo) {
    QStringList linhas = texto.split(u'\n');
    if (texto.isEmpty()) linhas.clear();
    for (int i = 0; i < linhas.size() && i < maximo; ++i) {
        QString l = linhas.at(i);
        if (l.endsWith(u'\r')) l.chop(1);
        l = RemoveAcentos(l);
        if (l.size() >= 126) {
            r.ImpF(linha++, 5, l.left(125), print::comp17);
            r.ImpF(linha++, 5, l.mid(125, 125), print::comp17);
        } else {
            r.ImpF(linha++, 5, l, print::comp17);
        }
    }
}

} // namespace

void TF_Nota_Faturada::MontaReceituarios() {
    RDReceituario.TamanhoQteLinhas = 66;
    RDReceituario.TamanhoQteColunas = 80;
    RDReceituario.TamanhoQteLPP = print::Seis;
    RDReceituario.PortaComunicacao = QStringLiteral("LPT1");
    RDReceituario.OnCancel = [this] { RDprintCancel(); };
    Q_Receituario.sql().setText(SqlReceituarios(
        QStringLiteral("E.ID_EMISSAO_RECEITUARIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)")));
    F_Receituarios = new TF_Receituarios(this);
    ui::bindClick(b_receituario, this, [this](QObject*) {
        LeSelecao();
        b_receituarioClick();
    });
    ui::bindClick(b_ordem_entrega, this, [this](QObject*) { b_ordem_entregaClick(); });
}

void TF_Nota_Faturada::b_receituarioClick() {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtInformation,
                                ui::mbOK);
        DBGrid1->setFocus();
        zelta::abort();
    }
    F_Receituarios->Q_ReceituarioB.close();
    LimpaClausulaIn(1);

    QStringList semCultura;
    {
        db::Query q(DataBaseName());
        q.open(QString::fromLatin1(kSqlProdutosSemCultura),
               {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), Q_Nota_Fiscal.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
        for (q.first(); !q.eof(); q.next()) semCultura << texto(q, "CODIGO_PRODUTO");
    }
    if (!semCultura.isEmpty())
        ui::Dialogs::messageDlg(QStringLiteral("As receitas para os produtos ") + semCultura.join(u',') +
                                    QStringLiteral(" não foram geradas porque não possuem culturas no cadastro de pedidos !"),
                                ui::mtInformation, ui::mbOK);

    {
        Q_Nota_Fiscal.disableControls();
        const db::Bookmark atual = Q_Nota_Fiscal.bookmark();
        const auto volta = qScopeGuard([this, atual] {
            if (Q_Nota_Fiscal.bookmarkValid(atual)) Q_Nota_Fiscal.gotoBookmark(atual);
            Q_Nota_Fiscal.enableControls();
        });
        // The agronomist chosen serves the whole run; a cancelled search asks again at the next invoice.
        QVariant agronomo;
        for (const NotaSelecionada& nota : selecao) {
            if (nota.situacao == QLatin1String("Cancelada") || nota.situacao == QLatin1String("Denegada")) continue;
            const double emitidas =
                db::Query::scalar(QStringLiteral("Select /*PRG#4492*/ count(1) contador from zelta_agr.emissao_receituario e, "
                                                 "zelta_ven.item_saida_produto i "
                                                 " where i.id_item_saida_produto = e.id_item_saida_produto "
                                                 "   and i.sequencial_nota_saida = :sequencial_nota_saida"),
                                  {{QStringLiteral("sequencial_nota_saida"), nota.sequencialNotaSaida}}, 0)
                    .toDouble();
            if (emitidas > 0) {
                InsereClausulaIn(1, nota.sequencialNotaSaida);
                continue;
            }
            if (agronomo.isNull()) agronomo = pesquisafrete::PesquisaPalavra(QString::fromUtf8(kSqlAgronomos), 2);
            if (agronomo.isNull()) continue;
            InsereClausulaIn(1, nota.sequencialNotaSaida);
            db::Query bloco(DataBaseName());
            bloco.sql().setText(QStringLiteral("Begin zelta_agr.pkg_emissao_receituario.imprime_receituario(:id_agronomo, "
                                               ":sequencial_nota_saida); End; "));
            bloco.paramByName(QStringLiteral("id_agronomo")).setValue(agronomo);
            bloco.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(nota.sequencialNotaSaida);
            bloco.execSql();
        }
    }
    F_Receituarios->Q_ReceituarioB.open();
    F_Receituarios->showModal();
}

void TF_Nota_Faturada::Imprime_Receituario() {
    db::Query& q = Q_Receituario;
    q.close();
    q.open();
    const auto fecha = qScopeGuard([&q] { q.close(); });
    print::RDprint& r = RDReceituario;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 166;
    r.FonteTamanhoPadrao = print::S12cpp;
    r.Abrir();
    if (!r.Setup()) zelta::abort();
    bool primeira = true;
    for (q.first(); !q.eof(); q.next()) {
        if (!primeira) r.Novapagina();
        primeira = false;
        r.Imp(5, 49, AlinhaDireita(numero(q, "NUMERO_RECEITA", "0"), 8));
        r.Imp(5, 70, AlinhaDireita(numero(q, "NUMERO_ART", "0"), 12));
        r.Imp(8, 5, texto(q, "RAZAO_SOCIAL_CLIENTE"));
        r.Imp(10, 60, texto(q, "NOTA_SAIDA"));
        r.Imp(11, 5, texto(q, "NOME_PROPRIEDADE"));
        r.Imp(14, 5, texto(q, "DESCRICAO_CULTURA"));
        r.Imp(14, 30, texto(q, "DIAGNOSTICO"));
        r.ImpF(18, 5, texto(q, "NOME_COMERCIAL"), print::comp17);
        r.ImpF(18, 30, AlinhaDireita(numero(q, "AREA", ",0.00####"), 12), print::comp17);
        r.ImpF(18, 40, texto(q, "DESCRICAO_UNIDADE_AREA"), print::comp17);
        r.Imp(18, 50, texto(q, "DOSAGEM_APLICACAO"));
        r.Imp(18, 78, AlinhaDireita(texto(q, "NUMERO_APLICACAO"), 3));
        r.ImpF(21, 5, texto(q, "FORMULACAO"), print::comp17);
        r.Imp(21, 30, texto(q, "MODALIDADE_APLICACAO"));
        r.Imp(21, 71, numero(q, "TOTAL_ADQUIRIR", ",0.0000"));
        r.Imp(21, 90, texto(q, "MEDIDA_ADQUIRIR"));
        r.ImpF(24, 5, texto(q, "CONCENTRACAO"), print::comp17);
        r.Imp(24, 30, texto(q, "EPOCA_APLICACAO"));
        r.Imp(24, 71, texto(q, "INTERVALO_SEGURANCA"));
        imprimeTexto(r, 26, texto(q, "MANEJO"), 11);
        imprimeTexto(r, 37, texto(q, "RECOMENDACAO"), 13);
        r.Imp(52, 26, texto(q, "NOME_AGRONOMO"));
        r.Imp(54, 12, texto(q, "ENDERECO_AGRONOMO"));
        r.Imp(56, 7, dataTexto(q, "DATA_EMISSAO"));
        r.Imp(56, 32, texto(q, "CPF_AGRONOMO"));
        r.Imp(56, 60, texto(q, "CREA_AGRONOMO"));
        r.Imp(56, 82, texto(q, "VISTO_AGRONOMO"));
    }
    r.Fechar();
}

print::Report& TF_Nota_Faturada::RP_Ordem_Carregamento() {
    if (!ordemCarregamento_) {
        ordemCarregamento_ = std::make_unique<print::Report>();
        ordem_carregamento::Monta(*ordemCarregamento_);
    }
    return *ordemCarregamento_;
}

void TF_Nota_Faturada::b_ordem_entregaClick() {
    const double carga = Q_Nota_Fiscal.active() && !Q_Nota_Fiscal.isEmpty()
                             ? Q_Nota_Fiscal.fieldByName("SEQUENCIAL_ROMANEIO").asFloat()
                             : romaneio;
    if (!ordem_carregamento::PreparaNotas(DataBaseName(), carga, carga)) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há ordens de entrega a serem impressas !"), ui::mtInformation,
                                ui::mbOK);
        zelta::abort();
    }
    ordem_carregamento::Visualiza(this, Q_Ordem_Carregamento, RP_Ordem_Carregamento());
}

} // namespace zelta
