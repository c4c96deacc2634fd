/*
 * Prints two documents through print::RDprint: the freight bills on their form, and the cargo
 * manifest of the current bill. Both place text at fixed line and column positions, so the numbers
 * in the ImpF and ImpD calls are the layout itself. The bill printer moves Q_Fretes from bookmark
 * to bookmark and takes its observation lines from the fretectrc rules. The manifest printer runs
 * its own query for the bill Q_Fretes stands on, lists the invoices page by page, and hands the
 * manifests it printed to marcaManifestosImpressos, which marks them in one transaction before the
 * job is closed.
 */
#include "billing/U_Fretes_CTRC.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace zelta {

using core::Decimal;

namespace {

QString texto(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).asString(); }

// A null field is formatted as a default Decimal rather than left blank, so the mask decides what
// appears. With the mask "000000" the value 123 comes out as 000123.
QString numero(const db::DataSet& d, const char* campo, const char* mascara) {
    const db::Field& f = d.fieldByName(campo);
    return core::formatFloat(QString::fromLatin1(mascara), f.isNull() ? Decimal() : f.asDecimal()).trimmed();
}

// A party's rural property as the form prints it.
struct Propriedade {
    QString nome, cidade, uf, endereco, inscricao, cpf;
    bool achou = false;
};

// Sender and recipient share one query, so it is closed and reopened for each id, and the strings
// are copied out before the next call replaces the row. When no property matches, the struct comes
// back with empty strings and its places on the form stay blank.
Propriedade propriedade(db::Query& q, const QVariant& id) {
    Propriedade p;
    q.close();
    q.paramByName(QStringLiteral("Propriedade")).setValue(id);
    q.open();
    if (q.isEmpty()) return p;
    p.achou = true;
    // Columns are read by position: the SELECT behind this query must keep the order nome, cidade,
    // uf, endereco, inscricao, cpf.
    p.nome = q.fields().value(0)->asString();
    p.cidade = q.fields().value(1)->asString();
    p.uf = q.fields().value(2)->asString();
    p.endereco = q.fields().value(3)->asString();
    p.inscricao = q.fields().value(4)->asString();
    p.cpf = q.fields().value(5)->asString();
    return p;
}

// A text made only of blanks counts as missing, so `b` is taken for it too. The chosen text is
// returned untrimmed.
QString primeiro(const QString& a, const QString& b) { return a.trimmed().isEmpty() ? b : a; }

} // namespace

// The paper form: 48 lines by 100 columns, one bill a page, in selection order.
void TF_Fretes_CTRC::ImprimeFretes(const QList<db::Bookmark>& fretes) {
    print::RDprint& r = RDprint1;
    r.TamanhoQteLinhas = 48;
    // The form is 100 columns at 10 cpi; the grid counts a compressed character
    // as a whole column, so it runs to the observation block's last one (57 + 56 - 1).
    r.TamanhoQteColunas = 112;
    r.TamanhoQteLPP = print::Seis;
    r.FonteTamanhoPadrao = print::S10cpp;
    r.Copias = 1;
    r.Titulo = QStringLiteral("Emissão dos Fretes");
    r.Abrir();
    const QString cidadeEmpresa = Q_Empresa.active() && !Q_Empresa.isEmpty() ? texto(Q_Empresa, "CIDADE") : QString();
    const print::Fontes normal = print::normal, comp17 = print::comp17, comp20 = print::comp20;
    bool primeiroFrete = true;
    for (const db::Bookmark& b : fretes) {
        // The fields below are read through `f` from the row this call selects, so it has to come
        // first in the loop. Afterwards Q_Fretes stands on the last bill of the list.
        Q_Fretes.gotoBookmark(b);
        const db::Query& f = Q_Fretes;
        // The break comes before each bill except the first, so no empty page follows the last
        // one.
        if (!primeiroFrete) r.Novapagina();
        primeiroFrete = false;
        r.ImpF(3, 77, numero(f, "NUMERO_CTRC", "000000"), normal);
        r.ImpF(6, 79, texto(f, "CODIGO_FRETE"), normal);
        r.ImpF(7, 57, cidadeEmpresa, normal);
        // The date fills three separate boxes, cut from the fixed dd/MM/yyyy text: 05/03/2024
        // gives "05", "03" and "2024". An invalid date becomes an empty string, and so do its
        // slices.
        const QString emissao =
            f.fieldByName("DATA_EMISSAO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        r.ImpF(7, 74, emissao.mid(0, 2), normal);
        r.ImpF(7, 78, emissao.mid(3, 2), normal);
        r.ImpF(7, 81, emissao.mid(6, 4), normal);

        r.ImpF(9, 13, texto(f, "NOME_REMETENTE"), normal);
        if (f.fieldByName("PROPRIEDADE_RURAL_REMETENTE").asInteger() == 1) {
            const Propriedade p =
                propriedade(Q_PropriedadeRural, f.fieldByName("ID_PROPRIEDADE_REMETENTE").value());
            r.ImpF(10, 13, p.nome, normal);
            r.ImpF(11, 13, p.cidade, normal);
            r.ImpF(11, 65, p.uf, normal);
            r.ImpF(12, 13, p.cpf, normal);
            r.ImpF(12, 61, p.inscricao, normal);
        } else {
            r.ImpF(10, 13, texto(f, "END_REMETENTE"), normal);
            r.ImpF(11, 13, texto(f, "CID_REMETENTE"), normal);
            r.ImpF(11, 65, texto(f, "UF_REMETENTE"), normal);
            r.ImpF(12, 13, texto(f, "CPF_CNPJ_REMETENTE"), normal);
            r.ImpF(12, 61, texto(f, "RG_INSC_REMETENTE"), normal);
        }

        r.ImpF(14, 13, texto(f, "NOME_DESTINATARIO"), normal);
        const bool ruralDestino = f.fieldByName("PROPRIEDADE_RURAL_DESTINATARIO").asInteger() == 1;
        // The lookup runs only for a rural recipient. The empty struct of the other case is never
        // read, because each use of `pd` below stands behind ruralDestino.
        const Propriedade pd =
            ruralDestino
                ? propriedade(Q_PropriedadeRural, f.fieldByName("ID_PROPRIEDADE_DESTINATARIO").value())
                : Propriedade{};
        // For address, city and UF the bill's own text wins, and the property or the registered
        // data steps in only where it is blank. Each line decides for itself: a bill with an
        // address but no city prints its own address above the fallback city. In the rural case
        // the property's name, not its endereco, fills the address line, as it does for the
        // sender.
        r.ImpF(15, 13, primeiro(texto(f, "ENDERECO_DESTINATARIO"), ruralDestino ? pd.nome : texto(f, "END_DESTIN")),
               normal);
        r.ImpF(16, 13, primeiro(texto(f, "CIDADE_DESTINATARIO"), ruralDestino ? pd.cidade : texto(f, "CID_DESTIN")),
               normal);
        r.ImpF(16, 65, primeiro(texto(f, "UF_DESTINATARIO"), ruralDestino ? pd.uf : texto(f, "UF_DESTIN")), normal);
        r.ImpF(17, 13, ruralDestino ? pd.cpf : texto(f, "CPF_CNPJ_DESTINATARIO"), normal);
        r.ImpF(17, 61, ruralDestino ? pd.inscricao : texto(f, "RG_INSC_DESTINATARIO"), normal);

        // The consignee lines are cut to 48 characters. The city line is cut after joining, so an
        // overlong city name loses the UF at its end first.
        r.ImpF(19, 8, texto(f, "NOME_CONSIGNATARIO").left(48), comp17);
        r.ImpF(20, 8, texto(f, "ENDERECO_CONSIGNATARIO").left(48), comp17);
        r.ImpF(21, 8,
               (texto(f, "CIDADE_CONSIGNATARIO") + QStringLiteral(" - ") + texto(f, "UF_CONSIGNATARIO")).left(48),
               comp17);
        // A single X marks who pays: column 15 when QUEMPAGA is 0, column 26 for any other value.
        r.ImpF(22, f.fieldByName("QUEMPAGA").asInteger() == 0 ? 15 : 26, QStringLiteral("X"), normal);
        QString consignatario;
        // The registration is printed only behind a CPF/CNPJ. With both, the line reads "CNPJ:"
        // and the number, then " I.E.:" and the registration; without the CPF/CNPJ it stays empty.
        if (!texto(f, "CPF_CNPJ_CONSIGNATARIO").isEmpty()) {
            consignatario = QStringLiteral("CNPJ:") + texto(f, "CPF_CNPJ_CONSIGNATARIO");
            if (!texto(f, "RG_INSC_CONSIGNATARIO").isEmpty())
                consignatario += QStringLiteral(" I.E.:") + texto(f, "RG_INSC_CONSIGNATARIO");
        }
        r.ImpF(23, 18, consignatario, comp17);
        r.ImpF(23, 77, numero(f, "NUMERO_CTRC", "000000"), normal);

        r.ImpF(27, 5, texto(f, "DESCRICAO_NATUREZA"), normal);
        r.ImpF(27, 20, numero(f, "QTDE_VOLUMES", "0"), normal);
        r.ImpF(27, 29, texto(f, "ESPECIE"), normal);
        r.ImpF(27, 47, numero(f, "PESO_FATURA", "0.00"), normal);
        r.ImpF(27, 57, texto(f, "M3_LITROS"), normal);
        r.ImpF(27, 62, numero(f, "NOTA_SAIDA_TRANSPORTADA", "000000"), normal);
        r.ImpD(27, 83, numero(f, "TOTAL_FATURA", "0.00"), normal);

        r.ImpF(31, 5, texto(f, "MARCA_VEICULO"), normal);
        r.ImpF(31, 25, texto(f, "PLACA"), normal);
        r.ImpD(31, 55, texto(f, "CIDADE_PLACA"), normal);
        r.ImpD(31, 79, texto(f, "UF_PLACA"), normal);

        r.ImpF(35, 5, numero(f, "PESO_FRETE", "0.00"), comp17);
        r.ImpF(35, 16, numero(f, "VALOR_SUBTOTAL", "0.00"), normal);
        r.ImpF(35, 26, numero(f, "VALOR_SEC_CAT", "0.00"), comp17);
        r.ImpF(35, 29, numero(f, "VALOR_DESPESAS", "0.00"), comp17);
        r.ImpF(35, 32, numero(f, "VALOR_PEDAGIO", "0.00"), comp17);
        r.ImpF(35, 35, numero(f, "VALOR_OUTROS", "0.00"), comp17);
        r.ImpF(35, 44, numero(f, "VALOR_TOTAL", "0.00"), normal);
        // Without a rate above zero, the boxes for base, rate and ICMS stay empty instead of
        // showing zeros.
        if (f.fieldByName("ALIQUOTA").asDecimal() > Decimal(0)) {
            r.ImpF(35, 59, numero(f, "BASE_CALCULO", "0.00"), normal);
            r.ImpF(35, 68, numero(f, "ALIQUOTA", "0.0"), normal);
            r.ImpF(35, 79, numero(f, "VALOR_ICMS", "0.00"), normal);
        }
        r.ImpF(38, 6, texto(f, "CIDADE_COLETA"), normal);
        r.ImpF(38, 46, texto(f, "CIDADE_ENTREGA"), normal);

        fretectrc::DadosObservacao o{
            texto(f, "OBSERVACAO"), texto(f, "NUMERO_RNTRC"),
            texto(f, "SEGURADORA"), texto(f, "NUMERO_APOLICE"),
            texto(f, "AVERBACAO"),  f.fieldByName("RESPONSAVEL_SEGURO").value()};
        const QStringList fatias = fretectrc::FatiasObservacao(fretectrc::TextoObservacao(o));
        r.TamanhoQteLPP = print::Oito;
        for (int i = 0; i < fatias.size(); ++i) r.ImpF(40 + i, i == 0 ? 59 : 57, fatias[i], comp20);
        r.TamanhoQteLPP = print::Seis;
    }
}

namespace {

// Gives one row per invoice on the bill's manifests. The SITUACAO filter drops cancelled manifests
// and, because SQL does not match null with <>, those without a state; the state read here can
// therefore be compared with "=" when marking. The outer join keeps an invoice whose client is not
// found.
const char* const kSqlRelatorioManifesto =
    R"(SELECT /*PRG# 5131*/ M.ID_MANIFESTO_CARGA, M.NUMERO_MANIFESTO, M.SITUACAO, M.OBSERVACAO, F.NUMERO_CTRC,
       F.SERIE SERIE_CONHECIMENTO, F.PLACA, N.NOTA_SAIDA, N.SERIE SERIE_NOTA, I.VALOR_NOTA VALOR_TOTAL,
       E.RAZAO_SOCIAL EMPRESA, E.MUNICIPIO CIDADE_EMPRESA, C.RAZAO_SOCIAL CLIENTE
  FROM ZELTA_PEC.MANIFESTO_CARGA M, ZELTA_PEC.ITEM_MANIFESTO_CARGA I, ZELTA_PEC.FRETE_CTRC F, ZELTA_MAT.NOTA_SAIDA N,
       ZELTA_FIS.EMPRESA E, ZELTA_FIN.CLIENTE C
 WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC
   AND M.SITUACAO <> 'C'
   AND I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA
   AND F.ID_FRETE_CTRC = M.ID_FRETE_CTRC
   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
   AND E.CODIGO_EMPRESA = M.CODIGO_EMPRESA
   AND C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE
 ORDER BY M.NUMERO_MANIFESTO, N.NOTA_SAIDA)";

// The date as the manifest writes it: day, "DE", month name, "DE", year.
void imprimeData(print::RDprint& r, int linha, const int (&colunas)[5], const QDate& dia) {
    // The caller supplies the columns because heading and footer space the parts differently. 5
    // March 2024 prints as "05", "DE", the month name in capitals, "DE" and "2024".
    r.ImpF(linha, colunas[0], dia.toString(QStringLiteral("dd")), print::comp17);
    r.ImpF(linha, colunas[1], QStringLiteral("DE"), print::comp17);
    r.ImpF(linha, colunas[2], MesExtenso(dia.month()).toUpper(), print::comp17);
    r.ImpF(linha, colunas[3], QStringLiteral("DE"), print::comp17);
    r.ImpF(linha, colunas[4], dia.toString(QStringLiteral("yyyy")), print::comp17);
}

} // namespace

// 33 invoices a page (lines 9 to 41), the footer under each page.
void TF_Fretes_CTRC::ImprimeManifesto() {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromLatin1(kSqlRelatorioManifesto));
    const QVariant idFrete = Q_Fretes.fieldByName("ID_FRETE_CTRC").value();
    q.paramByName(QStringLiteral("ID_FRETE_CTRC")).setValue(idFrete);
    q.open();
    print::RDprint& r = RDprint;
    r.TamanhoQteLinhas = 51;
    r.TamanhoQteColunas = 170;
    r.TamanhoQteLPP = print::Seis;
    r.FonteTamanhoPadrao = print::S20cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.BotaoImprimir = print::Invisivel;
    // Leaving before Abrir means that a bill without manifest rows opens no print job and marks
    // nothing.
    if (q.isEmpty()) return;
    // Read once, so that heading and footer carry the same date on all pages even if the job runs
    // past midnight.
    const QDate hoje = DataHoraServidor().date();
    const QString cidade = Q_Empresa.active() && !Q_Empresa.isEmpty() ? texto(Q_Empresa, "CIDADE") : QString();
    // Each manifest put on paper, with the state it was read in.
    QList<std::pair<QVariant, QVariant>> impressos;
    r.Abrir();
    // Closes the job on every way out of the method from here on. The destructor runs at the end
    // of the scope, so on the normal path the manifests are already marked by then.
    struct Fecha {
        print::RDprint& r;
        ~Fecha() {
            if (r.aberto()) r.Fechar();
        }
    } fecha{r};
    // Takes plate, city and manifest number from the row `q` stands on, so it must run while `q`
    // is on the first invoice of the page.
    const auto cabecalho = [&] {
        r.ImpF(0, 1, QStringLiteral(" "), print::negrito);
        r.ImpF(1, 1, QStringLiteral(" "), print::comp12);
        r.ImpF(3, 60, QStringLiteral("PLACA:"), print::comp17);
        r.ImpF(3, 68, texto(q, "PLACA"), print::comp17);
        r.ImpF(4, 123, texto(q, "CIDADE_EMPRESA"), print::comp17);
        r.ImpF(4, 151, numero(q, "NUMERO_MANIFESTO", "000000"), print::comp12);
        imprimeData(r, 5, {122, 125, 128, 141, 144}, hoje);
    };
    // OBSERVACAO also comes from the current row of `q`, so the footer has to be written before
    // the cursor moves on. The city here is that of Q_Empresa, while the heading prints the city
    // of the manifest's company.
    const auto rodape = [&] {
        r.ImpF(45, 2, texto(q, "OBSERVACAO"), print::comp17);
        r.ImpF(45, 114, cidade, print::comp17);
        r.ImpF(45, 131, QStringLiteral(" / "), print::comp17);
        imprimeData(r, 45, {134, 137, 140, 150, 153}, hoje);
    };
    int l = 0;
    bool novaPagina = true;
    for (q.first(); !q.eof(); q.next()) {
        if (novaPagina) {
            cabecalho();
            l = 9;
            novaPagina = false;
        }
        r.ImpF(l, 2, texto(q, "NUMERO_CTRC"), print::comp17);
        r.ImpF(l, 17, texto(q, "SERIE_CONHECIMENTO"), print::comp17);
        r.ImpF(l, 25, texto(q, "NOTA_SAIDA"), print::comp17);
        r.ImpF(l, 39, texto(q, "SERIE_NOTA"), print::comp17);
        r.ImpD(l, 58, numero(q, "VALOR_TOTAL", "0.00"), print::comp17);
        r.ImpF(l, 65, texto(q, "EMPRESA"), print::comp17);
        r.ImpF(l, 115, texto(q, "CLIENTE"), print::comp17);
        const QVariant manifesto = q.fieldByName("ID_MANIFESTO_CARGA").value();
        // Comparing with the last entry is enough because the query sorts by manifest number,
        // which keeps a manifest's rows together. A manifest entered twice would be updated twice,
        // the second time against a state already changed to 'I'.
        if (impressos.isEmpty() || impressos.last().first != manifesto)
            impressos.append({manifesto, q.fieldByName("SITUACAO").value()});
        if (++l > 41) {
            rodape();
            r.Novapagina();
            novaPagina = true;
        }
    }
    // The loop ends past the last row; this brings the cursor back to it so that the footer can
    // read OBSERVACAO.
    q.last();
    rodape();
    // Only the manifests whose invoices went on paper are printed ones, marked
    // before the preview shows: one another clerk cancelled or changed since
    // it was read leaves every mark undone and the job unshown.
    try {
        marcaManifestosImpressos(impressos);
    } catch (...) {
        // The job must be discarded before the exception leaves, because unwinding runs Fecha,
        // which closes a job that is still open.
        r.Descartar();
        throw;
    }
}

void TF_Fretes_CTRC::marcaManifestosImpressos(const QList<std::pair<QVariant, QVariant>>& impressos) {
    db::Transaction t(Q_Fretes.database());
    // Each update succeeds only if the manifest still has the state it was read in. If it was read
    // as 'P' and has since become 'C', the WHERE matches no row and the cancellation is not
    // overwritten. A manifest already at 'I' matches again, so it can be reprinted.
    for (const auto& [id, situacao] : impressos) {
        db::Query s(DataBaseName());
        s.sql().setText(QStringLiteral("UPDATE /*PRG# 5131*/ ZELTA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' "
                                       " WHERE ID_MANIFESTO_CARGA = :M AND SITUACAO = :SITUACAO_LIDA"));
        s.paramByName(QStringLiteral("M")).setValue(id);
        s.paramByName(QStringLiteral("SITUACAO_LIDA")).setValue(situacao);
        s.execSql();
        db::requireWritten(s, QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :M"),
                           {{QStringLiteral("M"), id}});
    }
    // Reached only after the loop has passed for every manifest; an exception from any of them
    // skips the commit for all.
    t.commit();
}

} // namespace zelta
