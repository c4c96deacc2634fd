#include "layouts/standalone/FormularioContinuo.h"

#include "layouts/standalone/CorpoLimitado.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

QString textoTransporte(const char* texto, const core::Decimal& total) {
    return QString::fromLatin1(texto) + Picture(QStringLiteral("##,###,##0.00"), total.toVariant());
}

} // namespace

ImpressaoContinua::ImpressaoContinua(const FormularioContinuo& f, NotaAvulsaCorrente& nota) : f_(f), nota_(nota) {
    dados_ = [this](const QString& col) -> QVariant {
        if (col == QLatin1String("CLIENTE_CANHOTO"))
            return (QStringLiteral("Cliente: ") + nota_.valor(QStringLiteral("NOME_CLIENTE")).toString()).left(60);
        if (col == QLatin1String("VALOR_CANHOTO"))
            return QStringLiteral("Valor Total: ") +
                   Picture(QStringLiteral("###,###,##0.00"), nota_.valor(QStringLiteral("VALOR_TOTAL")));
        return nota_.valor(col);
    };
}

void ImpressaoContinua::ImprimeCabecalhoNota() {
    ImprimeMapa(nota_.impressora, f_.cabecalho, dados_);
    linha_ = f_.linhaAntesItens;
    contagem_ = 0;
}

void ImpressaoContinua::AnulaQuadrosPagina() { ImprimeMapa(nota_.impressora, f_.anulados, dados_); }

void ImpressaoContinua::TransportaPagina() {
    if (contagem_ <= f_.capacidade) return;
    print::RDprint& r = nota_.impressora;
    ImprimeTextoNota(r, linha_, 10, textoTransporte("A TRANSPORTAR....           ", total_));
    AnulaQuadrosPagina();
    r.Novapagina();
    ImprimeCabecalhoNota();
    ++linha_;
    ImprimeTextoNota(r, linha_, 10, textoTransporte("DE TRANSPORTE....           ", total_));
    contagem_ = 2;
    ++linha_;
}

void ImpressaoContinua::avanca() {
    ++linha_;
    ++contagem_;
    TransportaPagina();
}

// Pieces of `largura` while the rest, trimmed, is not empty, each on its own
// item-area line (the first on the current one when it already advanced).
void ImpressaoContinua::pecas(const QString& texto, int largura, int coluna, bool primeiraNaLinha) {
    QString resto = texto;
    bool primeira = true;
    while (!resto.trimmed().isEmpty()) {
        if (!(primeira && primeiraNaLinha)) avanca();
        ImprimeTextoNota(nota_.impressora, linha_, coluna, resto.left(largura));
        resto = resto.mid(largura);
        primeira = false;
    }
}

void ImpressaoContinua::imprime() {
    print::RDprint& r = nota_.impressora;
    const QString tag = QString::fromLatin1(MembroNotaAvulsaPorNome(f_.membro).tag);
    const QVariant seq = nota_.sequencial();
    ImprimeCabecalhoNota();
    if (f_.linhaAntesExtenso > 0) {
        int l = f_.linhaAntesExtenso;
        for (const QString& p : ValorPorExtenso(db::values::toDecimal(nota_.valor(QStringLiteral("VALOR_TOTAL"))), 80))
            ImprimeTextoNota(r, ++l, 17, p);
    }
    int l = f_.primeiraLinhaVencimento;
    for (const QVariantHash& t : LinhasDaNota(SqlQ2(tag), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq)) {
        if (l > f_.ultimaLinhaVencimento) break;
        ImprimeTextoNota(r, l, f_.colunasVencimento[0], t.value(QStringLiteral("NUMERO_TITULO")).toString());
        ImprimeTextoNota(r, l, f_.colunasVencimento[1], AplicaFormato(t.value(QStringLiteral("DATA_VENCIMENTO")), {}));
        ImprimeTextoNota(
            r, l, f_.colunasVencimento[2],
            zelta::AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), t.value(QStringLiteral("VALOR"))), 10));
        ++l;
    }
    linha_ = f_.linhaAntesItens;
    contagem_ = 0;
    total_ = 0;
    for (const QVariantHash& item : LinhasDaNota(SqlQ3(tag), QStringLiteral("SEQ_NOTA"), seq)) {
        avanca();
        ImprimeMapa(
            r, f_.item, [&](const QString& c) { return item.value(c.toUpper()); }, linha_);
        total_ = total_ + db::values::toDecimal(item.value(QStringLiteral("VALOR_TOTAL")));
        pecas(zelta::TextoEmUmaLinha(zelta::RemoveAcentos(item.value(QStringLiteral("DESCRICAO")).toString())), 45,
              f_.colunaDescricao, true);
    }
    pecas(zelta::TextoEmUmaLinha(nota_.valor(QStringLiteral("OBSERVACOES_CORPO")).toString()), 150, 7, false);
    for (const QVariantHash& o : LinhasDaNota(SqlQ4(tag), QStringLiteral("sequencial_nota"), seq))
        pecas(zelta::TextoEmUmaLinha(o.value(QStringLiteral("OBSERVACAO")).toString()), 145, f_.colunaQ4, false);
    if (f_.colunaFrete > 0 && nota_.valor(QStringLiteral("TIPO_FRETE")).toString() == QLatin1String("1") &&
        db::values::toDecimal(nota_.valor(QStringLiteral("FRETE"))) > 0) {
        avanca();
        ImprimeTextoNota(r, linha_, f_.colunaFrete, TextoFreteCif(nota_.valor(QStringLiteral("FRETE"))));
    }
    ultimaPagina();
}

void ImpressaoContinua::ultimaPagina() {
    print::RDprint& r = nota_.impressora;
    const QString tag = QString::fromLatin1(MembroNotaAvulsaPorNome(f_.membro).tag);
    const QVariant seq = nota_.sequencial();
    ImprimeMapa(r, f_.totais, dados_);
    const int empresa = nota_.empresa();
    const QString sif = nota_.valor(QStringLiteral("SIF")).toString();
    const QString razao = nota_.valor(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString();
    if (f_.produtorSempre)
        ImprimeTextoNota(r, f_.linhaProdutor, 3,
                         QStringLiteral("MERCADORIA PRODUZIDA POR ") + razao + QStringLiteral(" SIF ") + sif);
    else if (empresa != 15 && !sif.isEmpty()) {
        const QString nome = f_.produtorEmpresa9 && empresa == 9 ? QStringLiteral("DORUNA. IND. COM. ALIM. LTDA.")
                                                                 : NomeProdutor(empresa, razao);
        ImprimeTextoNota(r, f_.linhaProdutor, 3,
                         QStringLiteral("MERCADORIA PRODUZIDA POR ") + nome + QStringLiteral(" SIF ") + sif);
    }
    ImprimeObservacaoAdicional(r, nota_.valor(QStringLiteral("OBSERVACOES_ADICIONAIS")), f_.linhaObservacao, 3);
    if (f_.tributos) {
        int l = f_.linhaQ5;
        for (const QVariantHash& q5 : LinhasDaNota(SqlQ5(tag), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq)) {
            const int* c = f_.colunasQ5;
            ImprimeTextoNota(
                r, l, c[0],
                zelta::AlinhaDireita(AplicaFormato(q5.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), {}), 7));
            ImprimeTextoNota(
                r, l, c[1],
                zelta::AlinhaDireita(Picture(QStringLiteral("#,###,##0.00"), q5.value(QStringLiteral("BASE_CALCULO"))),
                                     12));
            ImprimeTextoNota(r, l, c[2], zelta::AlinhaEsquerda(q5.value(QStringLiteral("OBSERVACAO")).toString(), 22));
            ImprimeTextoNota(
                r, l, c[3],
                zelta::AlinhaDireita(
                    Picture(QStringLiteral("#,###,##0.00"), q5.value(QStringLiteral("IMPOSTO_DEBITADO"))), 12));
            ImprimeTextoNota(r, l, c[4], Picture(QStringLiteral("##0.00"), q5.value(QStringLiteral("ALIQUOTA"))));
            ++l;
        }
        const LinhasLayout q6 = LinhasDaNota(SqlQ6(tag), QStringLiteral("SEQ_NOTA"), seq);
        ImprimeClassificacoes(r, q6, f_.linhaQ6, f_.colunasQ6, int(q6.size()));
    }
    ImprimeMapa(r, f_.rodape, dados_);
}

void ImprimeNotaAvulsaContinua(const FormularioContinuo& f, print::RDprint* impressora) {
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome(f.membro),
                      VariacaoQ1{QString::fromLatin1(MembroNotaAvulsaPorNome(f.membro).tag)}, *impressora,
                      [&](NotaAvulsaCorrente& nota) { ImpressaoContinua(f, nota).imprime(); });
}

} // namespace zelta::layouts
